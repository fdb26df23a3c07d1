// CPU time of a process and its children from /proc (Linux), for the web benchmarks: Chromium's
// processes below its own, each with its command line.
import {readdirSync, readFileSync} from 'node:fs';

const clockTicks = 100;  // USER_HZ, the unit of /proc/PID/stat's times on Linux

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// The processes below `root`, with their command lines and CPU time in seconds.
export function processTree(root) {
  const all = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const command = readFileSync(`/proc/${entry}/cmdline`, 'utf8').replace(/\0/g, ' ');
      all.push({pid: Number(entry), parent: Number(fields[1]), command,
                cpu: (Number(fields[11]) + Number(fields[12])) / clockTicks});
    } catch {
      // The process ended while being read.
    }
  }
  const inside = new Set([root]);
  let grown = true;
  while (grown) {
    grown = false;
    for (const p of all) {
      if (!inside.has(p.pid) && inside.has(p.parent)) {
        inside.add(p.pid);
        grown = true;
      }
    }
  }
  return all.filter((p) => inside.has(p.pid));
}

// The CPU seconds of the processes, of the renderers (the tabs) only when asked.
export function cpuOf(processes, renderersOnly) {
  return processes.filter((p) => !renderersOnly || p.command.includes('--type=renderer'))
      .reduce((sum, p) => sum + p.cpu, 0);
}
