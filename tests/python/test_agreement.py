"""brinovex's numbers against the command-line property tool, to the last bit.

brinovex_props prints every model output with 17 significant digits, which read back as the
same double; the package's units come from them by the layer's own arithmetic (g/cm3 =
kg/m3 x 0.001, bar = Pa / 1e5 for water), repeated here.
"""

import csv
import io
import os

import numpy as np
import pandas as pd
import pytest

import brinovex as bx
from conftest import same, same_arrays

KELVIN = 273.15


def test_the_package_under_test_is_the_installed_one():
    site = os.environ.get("PYTHONPATH", "").split(os.pathsep)[0]
    if not site:
        pytest.skip("not run through ctest")
    assert os.path.realpath(bx.__file__).startswith(os.path.realpath(site))


@pytest.mark.parametrize("t, p, s", [
    (25, 1, 0), (200, 500, 10), (350, 1000, 25), (600, 2000, 5), (100, 50, 20)])
def test_brine_is_the_mixture_model(props, t, p, s):
    x = bx.mole_fraction(s)
    model = props("mixture", t, p, x)
    brine = bx.brine(t, p, s)
    assert same(brine.density_gcm3, model["rho"] * 0.001)
    assert same(brine.molar_volume_cm3mol, model["v"])
    assert same(brine.enthalpy_jkg, model["h"])
    assert same(brine.heat_capacity_jkgk, model["cp"])


@pytest.mark.parametrize("t, p", [(25, 1), (300, 1000), (500, 300), (20, 5000)])
def test_water_is_the_equation_of_state(props, t, p):
    state = props("stateTp", t + KELVIN, p * 1e5)
    assert same(bx.water(t, p).density_gcm3, state["d"] * 0.001)


@pytest.mark.parametrize("t", [1, 100, 250, 370])
def test_water_saturation_at_a_temperature(props, t):
    state = props("satT", t + KELVIN)
    answer = bx.water_saturation(t)
    assert same(answer.p_bar, state["liq.p"] / 1e5)
    assert same(answer.liquid_density_gcm3, state["liq.d"] * 0.001)
    assert same(answer.vapour_density_gcm3, state["vap.d"] * 0.001)


@pytest.mark.parametrize("p", [0.1, 1, 100, 220])
def test_water_saturation_at_a_pressure(props, p):
    state = props("satP", p * 1e5)
    answer = bx.water_saturation(p_bar=p)
    assert same(answer.t_c, state["liq.T"] - KELVIN)
    assert same(answer.liquid_density_gcm3, state["liq.d"] * 0.001)


@pytest.mark.parametrize("t", [25, 300, 600, 800])
def test_three_phase_curve_and_its_liquid(props, t):
    p = props("vlh", t)["p"]
    assert same(bx.vlh_pressure(t).p_bar, p)
    on_curve = bx.halite_solubility(t)
    assert same(on_curve.p_bar, p)
    assert same(on_curve.salinity_wt, bx.weight_percent(props("liquidus", t, p)["x"]))


@pytest.mark.parametrize("t, p", [(25, 1), (300, 1000), (500, 2000)])
def test_halite_liquidus(props, t, p):
    x = props("liquidus", t, p)["x"]
    assert same(bx.halite_solubility(t, p).salinity_wt, bx.weight_percent(x))


@pytest.mark.parametrize("t", [400, 517.297866660864, 800])
def test_critical_point_at_a_temperature(props, t):
    curve = props("critical", t)
    point = bx.critical_point(t)
    assert same(point.p_bar, curve["p"])
    assert same(point.salinity_wt, bx.weight_percent(curve["x"]))
    assert same(point.density_gcm3, props("mixture", t, curve["p"], curve["x"])["rho"] * 0.001)


def test_critical_point_of_a_salinity_lies_on_the_curve(props):
    point = bx.critical_point(salinity_wt=15)
    assert abs(point.salinity_wt - 15) < 1e-9
    assert same(point.p_bar, props("critical", point.t_c)["p"])


@pytest.mark.parametrize("t, p", [(300, 70), (400, 200), (600, 500)])
def test_vapour_liquid_surface(props, t, p):
    surface = bx.vl_surface(t, p)
    assert same(surface.liquid_salinity_wt, bx.weight_percent(props("liquidbranch", t, p)["x"]))
    assert same(surface.vapour_salinity_wt, bx.weight_percent(props("vaporbranch", t, p)["x"]))


@pytest.mark.parametrize("t, s", [(200, 10), (300, 10), (450, 25)])
def test_bubble_pressure_is_the_liquid_branch_pressure(props, t, s):
    assert same(bx.bubble_pressure(t, s).p_bar, props("pliquid", t, bx.mole_fraction(s))["p"])


def random_inclusions(n_per_kind=60, seed=23):
    """Measured inclusions of every kind, as a geologist's table holds them (0.1 C)."""
    rng = np.random.default_rng(seed)
    u = lambda low, high: np.round(rng.uniform(low, high, n_per_kind), 1)  # noqa: E731
    none = [None] * n_per_kind
    kinds = []
    th = u(60, 370)
    kinds.append(dict(type="LV", tm_ice=u(-21, -0.1), salinity=none, th=th, mode="L",
                      tm_halite=none, tm_ice_sd=0.1, th_sd=0.5))
    kinds.append(dict(type="LV", tm_ice=none, salinity=u(0, 26), th=u(60, 370), mode="L",
                      tm_halite=none, tm_ice_sd=None, th_sd=None))
    kinds.append(dict(type="LV", tm_ice=none, salinity=u(0, 3), th=u(380, 650), mode="V",
                      tm_halite=none, tm_ice_sd=None, th_sd=1.0))
    halite = u(120, 500)
    kinds.append(dict(type="LVH", tm_ice=none, salinity=none, th=halite + u(0, 150),
                      mode=None, tm_halite=halite, tm_ice_sd=None, th_sd=1.0))
    bubble = u(100, 450)
    kinds.append(dict(type="LVH", tm_ice=none, salinity=none, th=bubble, mode=None,
                      tm_halite=bubble + u(1, 200), tm_ice_sd=None, th_sd=None))
    frames = [pd.DataFrame(kind) for kind in kinds]
    frame = pd.concat(frames, ignore_index=True)
    frame.insert(0, "id", [f"R{i:03d}" for i in range(len(frame))])
    return frame


NUMBERS = ("salinity_wt", "x_nacl", "th_c", "ph_bar", "density_gcm3", "coexisting_wt",
           "coexisting_density_gcm3", "liquid_volume_fraction", "salinity_wt_sd",
           "density_gcm3_sd", "ph_bar_sd")


def test_python_is_the_command_line_to_the_last_bit(tmp_path, batch_tool, shell_tool):
    frame = random_inclusions()
    path = tmp_path / "random.csv"
    frame.to_csv(path, index=False)
    plain, _, isochore_text = batch_tool(path, tmp_path)
    expected = list(csv.DictReader(io.StringIO(plain.decode(), newline="")))
    assert [row["status"] for row in expected].count("ok") > 250

    three = frame["type"] == "LVH"
    result = bx.inclusion(frame["th"].to_numpy(float), tm_ice=frame["tm_ice"].to_numpy(float),
                          salinity=frame["salinity"].to_numpy(float),
                          mode=frame["mode"].to_numpy(), tm_halite=frame["tm_halite"].where(three)
                          .to_numpy(float), tm_ice_sd=frame["tm_ice_sd"].to_numpy(float),
                          th_sd=frame["th_sd"].to_numpy(float))
    batch, isochores = bx.batch(frame, isochores=True)
    for i, row in enumerate(expected):
        for name in NUMBERS:
            value = float(row[name]) if row[name] else np.nan
            assert same(getattr(result, name)[i], value), (row["id"], name)
            assert same(batch[name].iloc[i], value), (row["id"], name)
    # The isochore table, every row as the tool writes it.
    tool_rows = list(csv.reader(io.StringIO(isochore_text.decode(), newline="")))[1:]
    assert len(isochores) == len(tool_rows) > 10000
    assert list(zip(isochores["T_C"], isochores["P_bar"])) == \
        [(float(t), float(p)) for _, t, p in tool_rows]

    # Every row of the isochores of some of each kind, every digit, against brinovex.
    for i in range(0, len(frame), 15):
        row = frame.iloc[i]
        arguments, kwargs = ["--th", repr(row["th"])], {}
        for column, option in (("tm_ice", "--tm-ice"), ("salinity", "--salinity"),
                               ("tm_halite", "--tm-halite")):
            if pd.notna(row[column]):
                arguments += [option, repr(float(row[column]))]
                kwargs[column] = float(row[column])
        if pd.notna(row["mode"]):
            arguments += ["--mode", row["mode"]]
            kwargs["mode"] = row["mode"]
        answer = shell_tool("isochore", *arguments)
        if "refusal" in answer:
            continue
        iso = bx.isochore(float(row["th"]), **kwargs)
        assert same_arrays(iso.t_c, [r["t_c"] for r in answer["isochore"]]), row["id"]
        assert same_arrays(iso.p_bar, [r["p_bar"] for r in answer["isochore"]]), row["id"]
        scalar = bx.inclusion(float(row["th"]), **kwargs)
        assert same(scalar.ph_bar, answer["ph_bar"]) and \
            same(scalar.density_gcm3, answer["density_gcm3"]), row["id"]
