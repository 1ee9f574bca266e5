"""host='quartz': Python's isochores and trapping conditions in quartz are brinovex_batch
--host quartz's, to the last bit; without a host, nothing changes."""

import csv
import io
import os
import subprocess

import numpy as np
import pandas as pd
import pytest

import brinovex as bx
from conftest import same, same_arrays

TABLE = """\
id,salinity,th,mode,trap_t,trap_p,host
A,10,200,L,300,,
B,10,350,L,,1500,qtz
C,10,200,L,300,,none
"""


@pytest.fixture
def tool_run(tmp_path):
    path = os.environ.get("BRINOVEX_BATCH")
    if not path:
        pytest.skip("BRINOVEX_BATCH names no command-line tool (run through ctest)")
    table = tmp_path / "quartz.csv"
    table.write_text(TABLE)
    isochores = tmp_path / "isochores.csv"
    results = subprocess.run([path, str(table), "--host", "quartz", "--digits", "all",
                              "--isochores", str(isochores)],
                             capture_output=True, check=True).stdout.decode()

    def records(text):
        header, *rows = csv.reader(io.StringIO(text, newline=""))
        return [dict(zip(header, row)) for row in rows]
    return table, records(results), records(isochores.read_text())


def number(text):
    return float(text) if text else np.nan


def test_inclusion_and_batch_in_quartz_are_the_tools_rows(tool_run):
    table, rows, _ = tool_run
    frame = pd.read_csv(table, keep_default_na=False, dtype={"host": str})
    by_batch = bx.batch(frame, host="quartz")
    hosts = ["quartz", "quartz", "none"]
    result = bx.inclusion(np.array([200.0, 350.0, 200.0]), salinity=10.0,
                          trap_t=np.array([300.0, np.nan, 300.0]),
                          trap_p=np.array([np.nan, 1500.0, np.nan]), host="quartz")
    for i, row in enumerate(rows):
        assert row["host"] == hosts[i] == by_batch["host"][i]
        for name in ("trap_p_bar", "trap_t_c", "trap_p_bar_correction", "trap_t_c_correction"):
            assert same(by_batch[name][i], number(row[name])), (row["id"], name)
            if hosts[i] == "quartz":
                assert same(getattr(result, name)[i], number(row[name])), (row["id"], name)
    assert result.trap_p_bar_correction[0] < -1.0
    # One call in no host is the uncorrected row, its corrections NaN.
    plain = bx.inclusion(200.0, salinity=10.0, trap_t=300.0)
    assert same(plain.trap_p_bar, number(rows[2]["trap_p_bar"]))
    assert np.isnan(plain.trap_p_bar_correction)


def test_isochore_and_trapping_in_quartz_are_the_tools(tool_run):
    _, rows, isochores = tool_run
    rows_a = [r for r in isochores if r["id"] == "A" and not r["point"].startswith("trapping")]
    iso = bx.isochore(200, salinity=10, host="Qz")
    assert isinstance(iso, bx.HostIsochore)
    assert same_arrays(iso.t_c, [float(r["T_C"]) for r in rows_a])
    assert same_arrays(iso.p_bar, [float(r["P_bar"]) for r in rows_a])
    assert same_arrays(iso.correction_bar, [number(r["correction_bar"]) for r in rows_a])
    at = bx.isochore(200, salinity=10, host="quartz", temperatures=[300, 400])
    assert same(at.p_bar[0], number(rows[0]["trap_p_bar"]))
    assert same(at.correction_bar[0], number(rows[0]["trap_p_bar_correction"]))
    assert same(bx.trapping_pressure(300, th=200, salinity=10, host="quartz").p_bar,
                number(rows[0]["trap_p_bar"]))
    assert same(bx.trapping_temperature(1500, th=350, salinity=10, host="quartz").t_c,
                number(rows[1]["trap_t_c"]))
    in_mpa = bx.isochore(200, salinity=10, host="quartz", pressure_unit="MPa")
    assert same_arrays(in_mpa.correction_mpa, iso.correction_bar / 10)


def test_without_a_host_nothing_changes_and_an_unknown_host_is_refused():
    iso = bx.isochore(200, salinity=10)
    assert type(iso) is bx.Isochore
    assert same_arrays(bx.isochore(200, salinity=10, host="none").p_bar, iso.p_bar)
    for call in (lambda: bx.isochore(200, salinity=10, host="garnet"),
                 lambda: bx.inclusion(200, salinity=10, host="garnet"),
                 lambda: bx.trapping_pressure(300, th=200, salinity=10, host=""),
                 lambda: bx.batch(pd.DataFrame({"th": [200], "salinity": [10]}), host=3)):
        with pytest.raises(ValueError, match="host must be 'none' or 'quartz'"):
            call()
