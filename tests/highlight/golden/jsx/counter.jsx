// A counter with a list: elements, attributes, expressions in braces, fragments.
import { useState } from 'react'

export default function Counter({ items, title = "Zähler · 计数器", ...rest }) {
  const [count, setCount] = useState(0)
  const big = count > 10 && count < 100

  return (
    <>
      <h1 className="title" data-count={count}>{title}</h1>
      <button type="button" disabled onClick={() => setCount((n) => n + 1)}>
        Count is {count}
      </button>
      <ul style={{ color: big ? 'red' : "green" }}>
        {items.map((item) => <li key={item.id}>{item.name}</li>)}
      </ul>
      <Layout.Footer
        // a comment between attributes, with a comma
        note={`${count} clicks, ${big ? `many` : 'few'}`}
        {...rest}
      />
    </>
  )
}
