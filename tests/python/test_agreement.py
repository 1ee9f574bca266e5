"""brinovex's numbers against the command-line property tool, to the last bit.

brinovex_props prints every model output with 17 significant digits, which read back as the
same double; the package's units come from them by the layer's own arithmetic (g/cm3 =
kg/m3 x 0.001, bar = Pa / 1e5 for water), repeated here.
"""

import os

import pytest

import brinovex as bx
from conftest import same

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
