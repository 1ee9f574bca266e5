"""Fluid inclusions and brines of the H2O-NaCl system, in the units of the bench.

Temperatures are in degrees C, pressures in bar, salinities in wt.% NaCl (grams of NaCl in
100 g of fluid), densities in g/cm3. Every field of a result names its unit: ``t_c`` (C),
``p_bar`` (bar), ``salinity_wt`` (wt.% NaCl), ``density_gcm3`` (g/cm3).

Scalars and arrays
    Every function takes numbers, numpy arrays, lists or pandas Series and broadcasts them
    against each other as numpy does. Called with numbers only, a function returns a result
    whose fields are floats and strings, and raises ``brinovex.Refusal`` (a ValueError)
    with the reason when there is no answer. Called with any array, it returns a result
    whose fields are numpy arrays of the broadcast shape: NaN in every number of an element
    that has no answer, and the reason in the parallel array ``refusal`` (an array of str,
    '' where answered). Nothing is raised for a refused element. The numbers of an array
    call are those of the scalar calls, to the last bit, whatever the number of threads.

Results
    A result has named fields (``result.density_gcm3``), unpacks like a tuple in the order
    of its fields, and ``result._asdict()`` gives a dict that ``pandas.DataFrame`` takes.
    Each function's help names its result's fields with their units; the result classes
    (brinovex.Brine, brinovex.Inclusion, ...) have the same in their own help.

Refusals
    ``brinovex.Refusal`` is a ValueError; its ``reason`` is the text of the refusal, the
    same text an array call puts in ``refusal``.

Threads
    Array calls compute without holding the interpreter lock, on ``threads`` worker threads
    (keyword argument; 1 to 4 per core, at least 64; default: one per core).

Functions
    brine                      density, molar volume, enthalpy, heat capacity and phase
    water                      pure water's density
    water_saturation           water's boiling curve at a temperature or at a pressure
    vlh_pressure               pressure of vapour + liquid + halite
    halite_solubility          salinity of halite-saturated liquid
    critical_point             critical point at a temperature, or of a salinity
    vl_surface                 both branches of the vapour-liquid surface
    bubble_pressure            pressure at which a brine starts to boil
    salinity_from_ice_melting  salinity from final ice melting
    salinity_from_hydrohalite_melting   salinity from final hydrohalite melting
    mole_fraction, weight_percent   salinity as mole fraction NaCl and back
    inclusion                  one or many measured inclusions, as brinovex_batch computes them
    isochore                   one inclusion's isochore
    trapping_pressure, trapping_temperature   where an isochore meets a T or a P
    batch                      a pandas DataFrame of inclusions through brinovex_batch's table
    plot_th_salinity           Th against salinity of batch()'s results, into a matplotlib Axes
    plot_th_histogram          histograms of Th by group, into a matplotlib Axes
    salinity_curves            halite saturation and critical curve in C and wt.%

Example
    >>> import brinovex as bx
    >>> bx.brine(200, 500, 10).density_gcm3          # 10 wt.% NaCl at 200 C and 500 bar
    >>> bx.critical_point(salinity_wt=15)            # critical T, P and density of 15 wt.%
    >>> bx.inclusion(th=200, tm_ice=-3.5, mode="L").ph_bar
"""

from brinovex._results import (Brine, CriticalPoint, HostIsochore, Inclusion, Isochore,
                               Pressure, Refusal, Salinity, Solubility, Surface, Temperature,
                               Water, WaterSaturation)
from brinovex._functions import (brine, bubble_pressure, critical_point, halite_solubility,
                                 inclusion, isochore, mole_fraction, salinity_from_ice_melting,
                                 salinity_from_hydrohalite_melting,
                                 trapping_pressure, trapping_temperature, vl_surface,
                                 vlh_pressure, water, water_saturation, weight_percent)
from brinovex._batch import batch
from brinovex._figures import plot_th_histogram, plot_th_salinity, salinity_curves

# help(brinovex) lists the functions; the results and Refusal are described above and in
# each function's help.
__all__ = [
    "brine", "water", "water_saturation", "vlh_pressure", "halite_solubility",
    "critical_point", "vl_surface", "bubble_pressure", "salinity_from_ice_melting",
    "salinity_from_hydrohalite_melting",
    "mole_fraction", "weight_percent", "inclusion", "isochore", "trapping_pressure",
    "trapping_temperature", "batch", "plot_th_salinity", "plot_th_histogram", "salinity_curves",
]
