// Shapes of a drawing: interfaces, generics, enums, decorators and template strings.
import type { Point } from "./geometry";

export enum Kind { Circle = 1, Square = 0x2, Big = 10n }

/** A shape with an optional caption: "Größe · 大きさ · размер". */
export interface Shape<T extends object = {}> {
  readonly kind: Kind;
  caption?: string;
  meta: T | undefined;
  area(this: Shape<T>): number;
}

type Keys = keyof Shape;
declare namespace Drawing {
  function draw(shape: unknown): shape is Shape;
}

@sealed
class Circle implements Shape {
  readonly kind = Kind.Circle;
  meta = undefined;
  constructor(private radius: number, public centre: Point) {}
  area(): number {
    return Math.PI * this.radius ** 2;
  }
  toString(): string {
    return `circle of ${this.radius > 1 ? `radius ${this.radius}` : "one"} at ${this.centre}`;
  }
}

const label = 'it\'s a "shape"' as const;
const shapes: Array<Shape> = [new Circle(2.5e3, { x: 0, y: 0 })] satisfies Shape[];
const escaped = `not \${code}, but ${code}`;
