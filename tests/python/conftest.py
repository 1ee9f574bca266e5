"""Shared fixtures of the Python package's tests: the command-line tools to compare with."""

import json
import math
import os
import subprocess

import numpy as np
import pytest


def same(a, b):
    """Equal to the last bit, NaN equal to NaN (a refused or absent value on both sides)."""
    a, b = float(a), float(b)
    if math.isnan(a) or math.isnan(b):
        return math.isnan(a) and math.isnan(b)
    return a == b and math.copysign(1.0, a) == math.copysign(1.0, b)


def same_arrays(a, b):
    a, b = np.asarray(a, dtype=float), np.asarray(b, dtype=float)
    return a.shape == b.shape and all(same(x, y) for x, y in zip(a.ravel(), b.ravel()))


def _tool(variable):
    path = os.environ.get(variable)
    if not path:
        pytest.skip(f"{variable} names no command-line tool (run through ctest)")
    return path


@pytest.fixture(scope="session")
def props():
    """brinovex_props MODEL NUMBER...: {output name: value}, 17 significant digits each."""
    path = _tool("BRINOVEX_PROPS")

    def run(model, *numbers):
        out = subprocess.run([path, model, *[repr(float(n)) for n in numbers]],
                             capture_output=True, text=True, check=True).stdout
        return {name.strip(): float(value) for name, value in
                (line.split("=", 1) for line in out.splitlines())}
    return run


@pytest.fixture(scope="session")
def batch_tool():
    """brinovex_batch on a CSV file with every digit: (results bytes, isochore bytes)."""
    path = _tool("BRINOVEX_BATCH")

    def run(csv_path, tmp_path):
        results, isochores = tmp_path / "results.csv", tmp_path / "isochores.csv"
        subprocess.run([path, str(csv_path), "-o", str(results), "--isochores", str(isochores),
                        "--threads", "2", "--digits", "all"], check=False)
        plain = subprocess.run([path, str(csv_path), "--threads", "1", "--digits", "all"],
                               capture_output=True, check=False).stdout
        return plain, results.read_bytes(), isochores.read_bytes()
    return run


@pytest.fixture(scope="session")
def shell_tool():
    """brinovex SUBCOMMAND ARGUMENT... --json: the answer as a dict, every digit."""
    path = _tool("BRINOVEX_SHELL")

    def run(*arguments):
        out = subprocess.run([path, *arguments, "--json"], capture_output=True, text=True,
                             check=False).stdout
        return json.loads(out)
    return run


@pytest.fixture(scope="session")
def source_dir():
    return os.environ.get("BRINOVEX_SOURCE_DIR",
                          os.path.join(os.path.dirname(__file__), "..", ".."))
