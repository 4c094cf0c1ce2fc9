// Downloads that tell how far they have come, for the page's loading bar:
// the bytes received so far and, where the server says it (a length for a
// body sent as it is, not compressed), how many there are in all.

// A response with the body of `address` as it arrives, `type` its content
// type; onProgress(received, total) is called as bytes come in (total null
// when not known). Throws for an answer that is not OK.
export async function countedFetch(address, type, onProgress) {
  const response = await fetch(address);
  if (!response.ok) throw new Error(`${address}: ${response.status} ${response.statusText}`);
  const length = Number(response.headers.get('content-length'));
  const total = length > 0 && !response.headers.has('content-encoding') ? length : null;
  let received = 0;
  onProgress(received, total);
  const counted = response.body.pipeThrough(new TransformStream({
    transform(chunk, controller) {
      received += chunk.byteLength;
      onProgress(received, total);
      controller.enqueue(chunk);
    },
  }));
  return new Response(counted, { headers: { 'content-type': type } });
}

// Adds up the progress of several downloads.
export class Progress {
  // onChange(received, total): total null while any download's is unknown.
  constructor(onChange) {
    this.onChange = onChange;
    this.parts = new Map();
  }

  // The onProgress of one download.
  part(name) {
    return (received, total) => {
      this.parts.set(name, { received, total });
      const parts = [...this.parts.values()];
      const sum = (key) => parts.reduce((all, part) => all + part[key], 0);
      this.onChange(sum('received'), parts.every((part) => part.total !== null) ? sum('total') : null);
    };
  }
}

// "120 KB of 411 KB", or "120 KB" without a total.
export function bytesText(received, total) {
  const kb = (bytes) => `${Math.round(bytes / 1024)} KB`;
  return total === null ? kb(received) : `${kb(received)} of ${kb(total)}`;
}
