"""The volume fractions at room temperature and an inclusion without Th from its vapour's
vol.%: the same numbers in inclusion(), batch() and the shell, to the last bit, and the
fractions of a row fed back as vapour_vol_pct giving its density and Th back."""

import math

import pandas as pd
import pytest

import brinovex as bx
from conftest import same

FRACTIONS = ("vapour_vol_pct", "liquid_vol_pct", "halite_vol_pct", "degree_of_fill")
ANSWERS = ("salinity_wt", "density_gcm3", "th_c", "ph_bar", "density_gcm3_sd", "ph_bar_sd")

# (keywords, the shell's options): liquid, vapour, halite first and last, one that is a
# single liquid at room temperature (no fractions, a warning), and two without Th.
CASES = [
    ({"salinity": 10, "th": 200, "mode": "L"}, "--salinity 10 --th 200"),
    ({"salinity": 3, "th": 420, "mode": "V"}, "--salinity 3 --th 420 --mode V"),
    ({"tm_halite": 250, "th": 300}, "--tm-halite 250 --th 300"),
    ({"tm_halite": 350, "th": 200}, "--tm-halite 350 --th 200"),
    ({"salinity": 0, "th": 10, "mode": "L"}, "--salinity 0 --th 10"),
    ({"tm_ice": -6.6, "vapour_vol_pct": 15, "vapour_vol_pct_sd": 2},
     "--tm-ice -6.6 --vapour-vol-pct 15 --vapour-vol-pct-sd 2"),
    ({"tm_halite": 250, "vapour_vol_pct": 15.8}, "--tm-halite 250 --vapour-vol-pct 15.8"),
]


@pytest.mark.parametrize("room", [20.0, 35.0])
def test_every_front_end_gives_the_same_fractions(room, shell_tool):
    frame = pd.DataFrame([{"id": f"C{i}", **keywords} for i, (keywords, _) in enumerate(CASES)])
    frame["type"] = ["LVH" if "tm_halite" in k else "LV" for k, _ in CASES]
    table = bx.batch(frame, room_temperature=room)
    assert "input_vapour_vol_pct" in table
    for i, (keywords, options) in enumerate(CASES):
        scalar = bx.inclusion(**keywords, room_temperature=room)
        shell = shell_tool("inclusion", *options.split(), "--room-temperature", repr(room))
        for name in FRACTIONS + ANSWERS:
            value = float(table[name][i])
            assert same(getattr(scalar, name), value), (keywords, name)
            assert same(shell.get(name, math.nan), value), (keywords, name)
        assert scalar.warnings == table["warnings"][i] == shell.get("warnings", ""), keywords
    # The single liquid says why it has no fractions.
    assert "no volume fractions at" in table["warnings"][4]
    # Without Th: its Th found, its ± in the warnings.
    assert table["th"].isna()[5] and table["th_c"][5] > 0
    assert "th not measured" in table["warnings"][5]


def test_without_room_temperature_there_are_none():
    frame = pd.DataFrame({"id": ["A"], "salinity": [10], "th": [200]})
    table = bx.batch(frame)
    assert not set(FRACTIONS) & set(table.columns)
    assert math.isnan(bx.inclusion(200, salinity=10).vapour_vol_pct)
    with pytest.raises(ValueError, match="room_temperature must be"):
        bx.batch(frame, room_temperature=float("inf"))


def test_fractions_fed_back_give_density_and_th_back():
    seen = bx.inclusion([150, 250, 350], salinity=[5, 15, 25], room_temperature=20)
    back = bx.inclusion(salinity=[5, 15, 25], vapour_vol_pct=seen.vapour_vol_pct)
    for i in range(3):
        assert abs(back.density_gcm3[i] - seen.density_gcm3[i]) < 1e-9
        assert abs(back.th_c[i] - seen.th_c[i]) < 1e-5
        assert abs(back.ph_bar[i] - seen.ph_bar[i]) < 1e-5 * seen.ph_bar[i]
    with pytest.raises(bx.Refusal, match="a vapour of 100 vol.% is no two-phase inclusion"):
        bx.inclusion(salinity=10, vapour_vol_pct=100)
