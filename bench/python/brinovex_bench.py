"""The Python package's side of the overhead benchmark (make bench): the work of
PythonComparisonBench.cpp through import brinovex, on the same states and the same table."""

import io
import sys
import time

import numpy as np
import pandas as pd

import brinovex as bx


def ten_thousand_inclusions():
    lines = ["id,type,tm_ice,salinity,th,mode,tm_halite,th_sd"]
    for i in range(10000):
        if i % 5 == 4:
            lines.append(f"I{i},LVH,,,{150 + i * 29 % 300},,{150 + i * 13 % 250},1")
        elif i % 2 == 0:
            lines.append(f"I{i},LV,-{1 + i * 7 % 20},,{120 + i * 37 % 230},L,,0.5")
        else:
            lines.append(f"I{i},LV,,{1 + i * 7 % 24},{120 + i * 37 % 230},L,,")
    return "\n".join(lines) + "\n"


def timed(label, work):
    """Wall time and the CPU time of the process, all workers together."""
    wall, cpu = time.perf_counter(), time.process_time()
    result = work()
    print(f"{label:48s} {time.perf_counter() - wall:8.2f} s wall "
          f"{time.process_time() - cpu:8.2f} s CPU", flush=True)
    return result


def main(threads=2):
    i = np.arange(1_000_000, dtype=np.int64)
    t, p, s = 20.0 + i * 37 % 580, 100.0 + i * 53 % 1900, (i * 7 % 26).astype(float)
    brine = timed(f"1,000,000 brine densities, {threads} threads",
                  lambda: bx.brine(t, p, s, threads=threads))
    print(f"  refused: {np.count_nonzero(brine.refusal)}")
    frame = pd.read_csv(io.StringIO(ten_thousand_inclusions()))
    table = timed(f"10,000 inclusions through batch(), {threads} threads",
                  lambda: bx.batch(frame, threads=threads))
    print(f"  ok: {np.count_nonzero(table.status == 'ok')}")


if __name__ == "__main__":
    main(*[int(a) for a in sys.argv[1:]])
