"""Monte Carlo uncertainty from Python and the shell: inclusion(monte_carlo=N, seed=S),
batch(frame, monte_carlo=N, seed=S) and brinovex inclusion --monte-carlo N --seed S give
brinovex_batch --monte-carlo N --seed S's numbers to the bit, on any number of threads."""

import numpy as np
import pandas as pd
import pytest

import brinovex as bx
from brinovex import _brinovex
from conftest import same

# Nearly linear; a vapour a degree above the critical temperature of water, a quarter of
# whose draws are refused; a halite dissolving 1.2 C after the bubble, a fifth of whose draws
# would have it dissolve first; with a trapping temperature, drawn too.
ROWS = [
    {"id": "Q", "tm_ice": -3.5, "tm_ice_sd": 0.1, "th": 150.5, "th_sd": 0.5, "mode": "L"},
    {"id": "V", "salinity": 0.01, "th": 375.0, "th_sd": 1.0, "mode": "V"},
    {"id": "H", "tm_halite": 201.2, "tm_halite_sd": 1.0, "th": 200.0, "th_sd": 1.0},
    {"id": "T", "salinity": 10, "th": 200, "th_sd": 0.5, "mode": "L", "trap_t": 300,
     "trap_t_sd": 15},
]
MC_NAMES = [name for name, *_ in _brinovex.outputs("bar")
            if name.startswith("mc_") or name.endswith(("_q2_5", "_median", "_q97_5"))]


def test_one_inclusion_a_frame_and_the_shell_draw_alike_on_any_number_of_threads(shell_tool):
    table = bx.batch(pd.DataFrame(ROWS), monte_carlo=300, seed=11, threads=1)
    assert table.equals(bx.batch(pd.DataFrame(ROWS), monte_carlo=300, seed=11, threads=3))
    for i, row in enumerate(ROWS):
        keywords = {k: v for k, v in row.items() if k != "id"}
        one = bx.inclusion(**keywords, monte_carlo=300, seed=11)
        for name in MC_NAMES:
            expected = table[name][i] if name in table else np.nan
            assert same(getattr(one, name), np.nan if pd.isna(expected) else expected), \
                (row["id"], name)
        assert one.warnings == table["warnings"][i]
        options = [f"--{k.replace('_', '-')}={v}" for k, v in keywords.items()]
        shell = shell_tool("inclusion", *options, "--monte-carlo", "300", "--seed", "11")
        for name in MC_NAMES:
            assert same(shell.get(name, np.nan), getattr(one, name)), (row["id"], name)
    assert table["mc_refused"][1] > 0 and table["mc_other_order"][2] > 0
    assert (table["ph_bar_q2_5"] < table["ph_bar_median"]).all()
    assert (table["ph_bar_median"] < table["ph_bar_q97_5"]).all()
    other = bx.batch(pd.DataFrame(ROWS), monte_carlo=300, seed=12)
    assert not same(other["ph_bar_median"][0], table["ph_bar_median"][0])


def test_without_monte_carlo_there_are_no_draws():
    assert "mc_results" not in bx.batch(pd.DataFrame(ROWS[:1]))
    assert np.isnan(bx.inclusion(200, salinity=10, th_sd=1).ph_bar_median)


@pytest.mark.parametrize("draws", [0, -5, 1.5, True, "100", 1_000_001])
def test_a_number_of_draws_is_a_whole_number_up_to_a_million(draws):
    with pytest.raises(ValueError, match="monte_carlo must be a whole number of draws"):
        bx.inclusion(200, salinity=10, th_sd=1, monte_carlo=draws)
    with pytest.raises(ValueError, match="monte_carlo must be"):
        bx.batch(pd.DataFrame(ROWS[:1]), monte_carlo=draws)


# Ranges: a tuple or the text of a table's cell, read as uniform over the range, as a data
# frame's cell "150..160" is; equal ends are the value; a range running downwards, or beside a
# deviation of its own, is refused.
RANGED = {"tm_ice": (-3.6, -3.4), "th": (150, 160), "mode": "L", "trap_t": (300, 320)}


def test_a_range_is_the_batch_tools_range_cell():
    cells = {k: (f"{v[0]}..{v[1]}" if isinstance(v, tuple) else v) for k, v in RANGED.items()}
    table = bx.batch(pd.DataFrame([{"id": "R", **cells}]), monte_carlo=300, seed=3)
    for given in (RANGED, cells):
        one = bx.inclusion(**given, monte_carlo=300, seed=3)
        for name in ["salinity_wt", "ph_bar", "ph_bar_sd", "trap_p_bar", "trap_p_bar_sd"] + MC_NAMES:
            if name in table:
                assert same(getattr(one, name), table[name][0]), name
    assert same(bx.inclusion(th=(200, 200), salinity=10).ph_bar, bx.inclusion(200, salinity=10).ph_bar)


@pytest.mark.parametrize("given, message", [
    ({"th": (160, 150)}, "low end 160 lies above its high end 150"),
    ({"th": "160..150"}, "low end 160 lies above its high end 150"),
    ({"th": "150..x"}, "is not a range of two numbers"),
    ({"th": (150, 160), "th_sd": 1}, "th_sd gives a standard deviation too"),
])
def test_a_range_that_says_no_range_is_refused(given, message):
    with pytest.raises(ValueError, match=message):
        bx.inclusion(**{"salinity": 10, "th": 200, **given})
