// A context provider typed with TypeScript: props, generics and elements.
import * as React from 'react'

export interface ThemeProps {
  theme?: 'light' | 'dark'
  children: React.ReactNode
}

const ThemeContext = React.createContext<string | undefined>(undefined)
const seen = new Map<string, number>()
for (let i = 0; i<3; i++) seen.set(String(i), i)

export function ThemeProvider({ theme = 'light', children }: ThemeProps): React.JSX.Element {
  const label: string = theme === 'dark' ? "Nacht · ночь · 夜" : 'Tag'
  return (
    <ThemeContext.Provider value={theme}>
      <main className={`theme-${theme}`} aria-label={label}>
        {children}
      </main>
    </ThemeContext.Provider>
  )
}
