// The pixels of a PNG file (8-bit RGB or RGBA, not interlaced), for comparing pictures whatever
// encoder wrote them.
import {inflateSync} from 'node:zlib';

export function decodePng(bytes) {
  const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  if (!signature.every((byte, i) => bytes[i] === byte)) throw new Error('not a PNG file');
  let at = 8;
  let header = null;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      header = {width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8],
                colourType: body[9], interlace: body[12]};
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  if (!header) throw new Error('no IHDR chunk');
  const channels = {2: 3, 6: 4}[header.colourType];
  if (header.depth !== 8 || !channels || header.interlace !== 0) {
    throw new Error(`unsupported PNG: depth ${header.depth}, colour type ${header.colourType}`);
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = header.width * channels;
  const rgb = Buffer.alloc(header.width * header.height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < header.height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      } else if (filter !== 0) {
        throw new Error(`bad filter type ${filter} in row ${y}`);
      }
      line[i] = (line[i] + predicted) & 0xff;
    }
    for (let x = 0; x < header.width; ++x) {
      line.copy(rgb, (y * header.width + x) * 3, x * channels, x * channels + 3);
    }
    previous = line;
  }
  return {width: header.width, height: header.height, rgb};
}

// "" when the two pictures are the same, otherwise where they first differ.
export function pictureDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height) {
    return `sizes differ: ${a.width} x ${a.height} and ${b.width} x ${b.height}`;
  }
  let count = 0;
  let first = -1;
  for (let i = 0; i < a.rgb.length; i += 3) {
    if (a.rgb[i] !== b.rgb[i] || a.rgb[i + 1] !== b.rgb[i + 1] || a.rgb[i + 2] !== b.rgb[i + 2]) {
      if (first < 0) first = i / 3;
      ++count;
    }
  }
  if (count === 0) return '';
  const x = first % a.width;
  const y = Math.floor(first / a.width);
  const hex = (p, i) => [p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]]
      .map((v) => v.toString(16).padStart(2, '0')).join('');
  return `${count} pixels differ, the first at (${x}, ${y}): ${hex(a, first * 3)} and ` +
         `${hex(b, first * 3)}`;
}
