"""brinovex.batch: a pandas DataFrame of inclusions through brinovex_batch's own tables.

The frame's column names and cells go to the batch tool's reader as texts, cell by cell, as
pandas would write them to a CSV file; each row of the frame gives one row of the results
table the tool writes, in order, which comes back by columns: this file is the only place
where the package meets the layout of those tables.
"""

import math
import warnings

import numpy as np

from brinovex import _brinovex
from brinovex._functions import _host, _monte_carlo, _room_temperature, _system, _threads
from brinovex._results import _unit

def _numbers(unit):
    """The results table's columns of numbers, and of whole numbers, in a run whose pressures
    are in unit: from the compiled layer's table of outputs, as the batch tool names them;
    every other column of the results table is text."""
    outputs = _brinovex.outputs(unit)
    return ({name for name, _, _, kind in outputs if kind != "count"},
            {name for name, _, _, kind in outputs if kind == "count"})


def _number(text):
    # Python reads the shortest round-trip text of a double back to the same double.
    return float(text) if text else np.nan


def _missing(value):
    pd = _pd()
    if value is None or value is pd.NA or value is pd.NaT:
        return True
    return isinstance(value, (float, np.floating)) and math.isnan(value)


def _pd():
    import pandas as pd
    return pd


def _texts(column):
    """The cells of a column as pandas writes them to a CSV file: '' where missing, the
    shortest text that reads back as the same number for a float, str() of anything else."""
    values = column.to_numpy()
    if values.dtype.kind == "f":
        texts = values.astype(str).astype(object)
        texts[np.isnan(values)] = ""
        return texts.tolist()
    if values.dtype.kind in "iub":
        return values.astype(str).tolist()
    return ["" if _missing(v) else str(v) for v in values]


def _ids(frame, id_column, id_note):
    """The results' ids: the frame's id column (or the heading read as it), or where it has none
    the frame's index, or the row numbers 1, 2, ... where the index is pandas' default
    0, 1, ..., as the batch tool numbers the rows of a file; said once, as a warning."""
    pd = _pd()
    if id_column < frame.shape[1]:
        if id_note:
            warnings.warn(f"brinovex.batch: {id_note}", stacklevel=3)
        return frame.iloc[:, id_column].to_numpy()
    index = frame.index
    if isinstance(index, pd.RangeIndex) and index.start == 0 and index.step == 1 \
            and index.name is None:
        warnings.warn(f"brinovex.batch: {id_note}", stacklevel=3)
        return np.arange(1, len(frame) + 1)
    warnings.warn("brinovex.batch: no id column: the frame's index is the rows' id", stacklevel=3)
    return index.to_numpy()


def batch(frame, *, threads=None, isochores=False, pressure_unit="bar", system="h2o-nacl",
          monte_carlo=None, seed=1, room_temperature=None, host="none"):
    """Many inclusions at once: brinovex_batch's results table of a pandas DataFrame.

    frame has the columns of brinovex_batch's input table, found by name: id (or a heading
    papers write for it, 'Incl. no.', 'FI', 'No.', 'Sample', ...; without any, the frame's
    index, or the row numbers 1, 2, ... where the index is pandas' default, with a warning),
    type ('LV' or 'LVH'), tm_ice, tm_hydrohalite or salinity, th, mode ('L' or 'V'),
    tm_halite, and optionally te, tm_ice_sd, tm_hydrohalite_sd, tm_halite_sd, th_sd (C; wt.% NaCl for
    salinity); NaN, an empty field or a mark such as 'n.d.' where a value is not given.
    A text column is read as brinovex_batch reads the same text in a file, decimal commas
    ('-20,8') included. Every other column is carried to the result.

    Returns a DataFrame with the frame's index, one row for each row of the frame in its
    order (a row without any value says so in its status), and the results table's columns:
      id and the carried columns   the frame's own
      salinity_wt, x_nacl          bulk salinity, wt.% NaCl and mole fraction NaCl
      molality_molkg               the same as molality, mol NaCl per kg H2O
      th_c, ph_bar                 total homogenization, C and bar
      density_gcm3                 bulk density, g/cm3
      coexisting_wt, coexisting_density_gcm3   LV: the phase coexisting at homogenization
      liquid_volume_fraction, iterations       LVH with the bubble vanishing first
      salinity_wt_sd, density_gcm3_sd, ph_bar_sd   propagated standard deviations
      warnings                     values outside the correlations' range ('' if none)
      status                       'ok', 'refused: ' and the reason, or 'error: ' and the
                                   field that cannot be read
    With trap_t or trap_p columns, also trap_p_bar, trap_p_bar_sd, trap_t_c, trap_t_c_sd.
    The numbers are brinovex_batch --digits all's, to the last bit; NaN (and <NA> for
    iterations) where the table has an empty field.

    With isochores=True, returns (results, isochores) as brinovex_batch --isochores writes
    them with --digits all: the isochore table has the columns id, T_C (C) and P_bar (bar),
    and with trap_t or trap_p columns also point, which names the homogenization row and the
    trapping rows ('homogenization', 'trapping at trap_t', 'trapping at trap_p'; '' on the
    1 C rows); the warnings then also say where an isochore ends early. Every number is the double
    the calculator computed (the batch tool writes 6 significant digits unless asked for
    more).

    pressure_unit: 'bar' (the default), 'MPa' or 'kbar', as brinovex_batch --pressure-unit:
    the pressures are given in it and their columns name it (ph_mpa, trap_p_mpa, P_MPa), and
    a trap_p column is read in it.

    system: 'h2o-nacl' (the default) or 'h2o-nacl-cacl2', as brinovex_batch --system: the salts
    of a row without a system column; H2O-NaCl-CaCl2 rows give nacl_wt, cacl2_wt, nacl_ratio
    and the rest of the ternary's columns, their salinity_wt the total.

    threads: worker threads, 1 to 4 per core, at least 64; default: one per core.

    monte_carlo, seed: as brinovex_batch --monte-carlo N --seed S, each row's Monte Carlo
    uncertainty from monte_carlo draws: the columns mc_results, mc_refused, mc_other_order
    and the 2.5, 50 and 97.5 % points of the answers (salinity_wt_q2_5, ..., ph_bar_q97_5).

    room_temperature: as brinovex_batch --room-temperature T, each row's volume fractions at T
    C: the columns vapour_vol_pct, liquid_vol_pct, halite_vol_pct and degree_of_fill. A
    vapour_vol_pct column (with vapour_vol_pct_sd) gives a row without th its density, Th and
    Ph, estimated at room_temperature (default 20 C); beside the computed vapour_vol_pct it
    is repeated as input_vapour_vol_pct.
    host: 'none' (the default) or 'quartz', as brinovex_batch --host: the host of a row
    without a host column (a host column, 'quartz', 'Qz', 'qtz' or 'none', sets it row by
    row). Then the results have a column host, trap_p_bar and trap_t_c are read on the
    isochore corrected for the quartz, trap_p_bar_correction and trap_t_c_correction say how
    much the correction moved them, and the isochore table has P_uncorrected_bar and
    correction_bar beside each row (NaN for a row in no host).

    An optional cell that cannot be read (a trap_p of '203–299', a th_sd of '0.5 (2σ)') costs
    that input only: the row is computed without it, and its warnings name the column and
    quote the cell. A cell 'low..high' of th, tm_ice, tm_hydrohalite, tm_halite, salinity,
    trap_t or trap_p is a range, read as uniform over it (as brinovex_batch reads it).

    Raises ValueError when the frame is no table of inclusions (a column named twice, more
    than 10,000 columns, a header of several rows). A carried column named like one of the
    results' own is written as input_NAME, and a name the frame repeats is numbered (note,
    note_2, ...).
    """
    pd = _pd()
    unit = _unit(pressure_unit, "batch")
    numbers, counts = _numbers(unit)
    if isinstance(frame.columns, pd.MultiIndex):
        raise ValueError("brinovex.batch: the frame has a header of several rows (a MultiIndex); "
                         "give each column one name, e.g. frame.columns = "
                         "['_'.join(map(str, c)) for c in frame.columns]")
    names = [str(name) for name in frame.columns]
    cells = [_texts(frame.iloc[:, j]) for j in range(frame.shape[1])]
    rows = list(zip(*cells)) if cells else [()] * len(frame)
    problem, header, carried, id_column, results, isochore_columns, id_note = \
        _brinovex.batch_cells(names, rows, _threads(threads), bool(isochores), unit,
                              _system(system, "batch"), *_monte_carlo(monte_carlo, seed),
                              _room_temperature(room_temperature, "batch"),
                              _host(host, "batch"))
    if problem:
        raise ValueError(f"brinovex.batch: the frame {problem}")
    ids = _ids(frame, id_column, id_note)
    # The id and the carried columns are the frame's own; then stand the measured inputs the
    # row was computed from under their canonical names, repeated by the table so that it
    # stands on its own: numbers where every field is one, text otherwise.
    first_result = header.index("salinity_wt")
    sources = [id_column, *carried]
    columns = {}
    for position, (name, texts) in enumerate(zip(header, results)):
        if position == 0:
            columns[name] = ids
        elif position < len(sources):
            columns[name] = frame.iloc[:, sources[position]].to_numpy()
        elif position < first_result:
            try:
                columns[name] = np.array([_number(t) for t in texts], dtype=float)
            except ValueError:
                columns[name] = texts
        elif name in numbers:
            columns[name] = np.array([_number(t) for t in texts], dtype=float)
        elif name in counts:
            columns[name] = pd.array([int(t) if t else None for t in texts], dtype="Int64")
        else:
            columns[name] = texts
    table = pd.DataFrame(columns, index=frame.index)
    if not isochores:
        return table
    iso_ids, t_c, p = isochore_columns[:3]
    if id_column == len(names):
        # The rows were numbered 1, 2, ...: each isochore row takes its row's id.
        iso_ids = [ids[int(number) - 1] for number in iso_ids]
    isochore_table = pd.DataFrame({
        "id": iso_ids,
        "T_C": np.array([float(t) for t in t_c]),
        f"P_{unit}": np.array([float(v) for v in p]),
    })
    if len(isochore_columns) % 2 == 0:  # id, T_C, P and point, and maybe two of the host
        isochore_table["point"] = isochore_columns[3]
    if len(isochore_columns) >= 5:
        for name, texts in zip((f"P_uncorrected_{unit}", f"correction_{unit}"),
                               isochore_columns[-2:]):
            isochore_table[name] = np.array([_number(t) for t in texts], dtype=float)
    return table, isochore_table
