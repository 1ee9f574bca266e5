"""brinovex.batch: a pandas DataFrame of inclusions through brinovex_batch's own tables.

The frame goes to the batch tool's reader as the CSV text pandas writes of it, and the
results table the tool writes comes back as a frame: this file is the only place where the
package meets the layout of those tables.
"""

import csv
import io

import numpy as np

from brinovex import _brinovex
from brinovex._functions import _threads

# The columns of the results table after the id and the carried columns; every other
# column of the results table is text.
_NUMBERS = ("salinity_wt", "x_nacl", "molality_molkg", "th_c", "ph_bar", "density_gcm3", "coexisting_wt",
            "coexisting_density_gcm3", "liquid_volume_fraction", "salinity_wt_sd",
            "density_gcm3_sd", "ph_bar_sd")
_COUNTS = ("iterations",)


def _records(data):
    return list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))


def _number(text):
    # Python reads the shortest round-trip text of a double back to the same double.
    return float(text) if text else np.nan


def batch(frame, *, threads=None, isochores=False):
    """Many inclusions at once: brinovex_batch's results table of a pandas DataFrame.

    frame has the columns of brinovex_batch's input table, found by name: id, type ('LV'
    or 'LVH'), tm_ice, tm_hydrohalite or salinity, th, mode ('L' or 'V'), tm_halite, and
    optionally te, tm_ice_sd, tm_hydrohalite_sd, tm_halite_sd, th_sd (C; wt.% NaCl for
    salinity); NaN, an empty field or a mark such as 'n.d.' where a value is not given.
    A text column is read as brinovex_batch reads the same text in a file, decimal commas
    ('-20,8') included. Every other column is carried to the result.

    Returns a DataFrame with the frame's index and the results table's columns:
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
    The numbers are brinovex_batch's, to the last bit; NaN (and <NA> for iterations) where
    the table has an empty field.

    With isochores=True, returns (results, isochores) as brinovex_batch --isochores writes
    them: the isochore table has the columns id, T_C (C) and P_bar (bar), 6 significant
    digits, and the warnings then also say where an isochore ends early.

    threads: worker threads (default: one per core). Raises ValueError when the frame is no
    table of inclusions (no column id or type, a column named twice).
    """
    import pandas as pd

    # Semicolons between the fields: the batch reader then takes a decimal comma in a text
    # cell as a spreadsheet's file holds it, and pandas writes its own numbers with a point.
    problem, results, isochore_text = _brinovex.batch_csv(
        frame.to_csv(index=False, sep=";"), _threads(threads), bool(isochores))
    if problem:
        raise ValueError(f"brinovex.batch: the frame {problem}")
    header, *rows = _records(results)
    # Before the results stand the id and the carried columns, the frame's own, and the
    # measured inputs the row was computed from under their canonical names, repeated by the
    # table so that it stands on its own: numbers where every field is one, text otherwise.
    carried = header[:header.index("salinity_wt")]
    columns = {}
    for position, name in enumerate(carried):
        if name in frame.columns:
            columns[name] = frame[name].to_numpy()
            continue
        texts = [row[position] for row in rows]
        try:
            columns[name] = np.array([_number(t) for t in texts], dtype=float)
        except ValueError:
            columns[name] = texts
    for position, name in enumerate(header[len(carried):], start=len(carried)):
        texts = [row[position] for row in rows]
        if name in _NUMBERS:
            columns[name] = np.array([_number(t) for t in texts], dtype=float)
        elif name in _COUNTS:
            columns[name] = pd.array([int(t) if t else None for t in texts], dtype="Int64")
        else:
            columns[name] = texts
    table = pd.DataFrame(columns, index=frame.index)
    if not isochores:
        return table
    iso_header, *iso_rows = _records(isochore_text)
    isochore_table = pd.DataFrame({
        iso_header[0]: [row[0] for row in iso_rows],
        iso_header[1]: np.array([float(row[1]) for row in iso_rows]),
        iso_header[2]: np.array([float(row[2]) for row in iso_rows]),
    })
    return table, isochore_table
