// Pictures for the browser test: BMP files as the headless replay writes
// them, read into RGBA bytes, and the comparison of two such pictures
// over a rectangle, with the first difference named.
import fs from 'node:fs';

// The width and height a BMP file's header gives.
export function bmpSize(file) {
  const data = fs.readFileSync(file);
  if (data.toString('latin1', 0, 2) !== 'BM')
    throw new Error(`${file}: not a BMP`);
  return {width: data.readInt32LE(18), height: Math.abs(data.readInt32LE(22))};
}

// An uncompressed BMP of 24 or 32 bits a pixel (blue, green, red order),
// either row order, as {width, height, rgba}.
export function readBmp(file) {
  const {width, height} = bmpSize(file);
  const data = fs.readFileSync(file);
  const offset = data.readUInt32LE(10);
  const bottomUp = data.readInt32LE(22) > 0;
  const bits = data.readUInt16LE(28);
  const compression = data.readUInt32LE(30);
  if ((bits !== 24 && bits !== 32) ||
      (compression !== 0 && compression !== 3)) {
    throw new Error(`${file}: ${bits}-bit BMP with compression ${compression}`);
  }
  const stride = Math.ceil((width * bits) / 32) * 4;
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; y++) {
    const row = offset + stride * (bottomUp ? height - 1 - y : y);
    for (let x = 0; x < width; x++) {
      const from = row + (x * bits) / 8;
      const to = (y * width + x) * 4;
      rgba[to] = data[from + 2];
      rgba[to + 1] = data[from + 1];
      rgba[to + 2] = data[from];
      rgba[to + 3] = 255;
    }
  }
  return {width, height, rgba};
}

// How two pictures of the same width differ inside `rect` ({x, y, width,
// height}; the whole picture when left out): the count of pixels that
// differ in red, green or blue, and the first of them.
export function difference(actual, expected, rect) {
  const area =
      rect || {x: 0, y: 0, width: expected.width, height: expected.height};
  let count = 0;
  let first = null;
  for (let y = area.y; y < area.y + area.height; y++) {
    for (let x = area.x; x < area.x + area.width; x++) {
      const a = (y * actual.width + x) * 4;
      const e = (y * expected.width + x) * 4;
      const same = actual.rgba[a] === expected.rgba[e] &&
          actual.rgba[a + 1] === expected.rgba[e + 1] &&
          actual.rgba[a + 2] === expected.rgba[e + 2];
      if (same) continue;
      count++;
      if (!first) {
        const rgb = (p, i) => [...p.rgba.subarray(i, i + 3)].join(',');
        first = `(${x},${y}) is ${rgb(actual, a)}, wants ${rgb(expected, e)}`;
      }
    }
  }
  return {count, first};
}

// The count of pixels of `picture` inside `rect` (all of it when left
// out) that are not black.
export function litPixels(picture, rect) {
  const black = {...picture, rgba: Buffer.alloc(picture.rgba.length)};
  return difference(picture, black, rect).count;
}
