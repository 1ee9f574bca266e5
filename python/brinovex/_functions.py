"""brinovex's questions: broadcasting, results and refusals around the compiled layer."""

import math
import textwrap

import numpy as np

from brinovex import _brinovex
from brinovex._results import (Brine, CriticalPoint, HostIsochore, Inclusion, Isochore,
                               Pressure, Refusal,
                               Salinity, Solubility, Surface, Temperature, Water,
                               WaterSaturation, _in_unit, _inclusion_result, _unit)


def _threads(threads):
    if threads is None:
        return 0
    most = _brinovex.most_threads()
    # A whole number of threads: 1.5, '4' or True is a slip, not a count.
    if isinstance(threads, (bool, np.bool_)) or not isinstance(threads, (int, np.integer)):
        raise TypeError(f"threads must be a whole number, 1 to {most}, not {threads!r}")
    if not 1 <= int(threads) <= most:
        raise ValueError(f"threads must be 1 to {most} (1 to 4 per core, at least 64)")
    return int(threads)


def _monte_carlo(draws, seed):
    """The Monte Carlo draws (0: none) and seed, as brinovex_batch --monte-carlo and --seed."""
    if draws is None:
        return 0, 1
    whole = (int, np.integer)
    if isinstance(draws, (bool, np.bool_)) or not isinstance(draws, whole) \
            or not 1 <= int(draws) <= _MOST_DRAWS:
        raise ValueError(f"monte_carlo must be a whole number of draws, 1 to {_MOST_DRAWS:,}, "
                         f"not {draws!r}")
    if isinstance(seed, (bool, np.bool_)) or not isinstance(seed, whole) \
            or not 0 <= int(seed) < 2**64:
        raise ValueError(f"seed must be a whole number, 0 to 2**64 - 1, not {seed!r}")
    return int(draws), int(seed)


_MOST_DRAWS = 1_000_000


def _call(kernel, result, inputs, threads, fields=None, one=None):
    """Broadcasts the inputs, computes every element and builds the result.

    A scalar call (every input a number) gives floats and strings and raises Refusal; an
    array call gives arrays of the broadcast shape and the reasons in ``refusal``. ``one``,
    where the compiled layer has it, computes one element of Python numbers directly.
    """
    if one is not None and fields is None and all(type(v) in (float, int) for v in inputs):
        _threads(threads)
        values = one(*inputs)
        if values[-1]:
            raise Refusal(values[-1])
        return result(*values)
    arrays = [np.asarray(np.nan if value is None else value, dtype=float) for value in inputs]
    scalar = all(a.ndim == 0 for a in arrays)
    arrays = np.broadcast_arrays(*arrays)
    shape = arrays[0].shape
    flat = [np.ascontiguousarray(a).reshape(-1) for a in arrays]
    columns = kernel(*flat, _threads(threads))
    values = []
    for name in fields or result._fields:
        column = columns[name]
        if isinstance(column, tuple):  # texts: codes into a table of distinct texts
            codes, table = column
            column = np.array(table, dtype=object)[codes]
        values.append(column.reshape(shape))
    if scalar:
        values = [v[()] if v.dtype == object else v.item() for v in values]
    if fields is not None:
        return values[0]
    if scalar and values[-1]:
        raise Refusal(values[-1])
    return result(*values)


def brine(t_c, p_bar, salinity_wt, *, threads=None):
    """An H2O-NaCl fluid at a temperature (C), pressure (bar) and salinity (wt.% NaCl).

    Returns Brine: density_gcm3 (g/cm3), molar_volume_cm3mol (cm3/mol), enthalpy_jkg
    (J/kg), heat_capacity_jkgk (J/(kg K), isobaric), phase, the phases present there, and
    fluid, the one fluid all the numbers describe. Inside a two-phase field they are those
    of the homogeneous, metastable fluid ('metastable liquid' or 'metastable vapour').
    Refused for a temperature below absolute zero, a pressure not above 0, a salinity
    outside 0 to 100 wt.%, or where the models give no finite, positive density or no
    finite enthalpy.

    >>> brinovex.brine(200, 500, 10).density_gcm3     # g/cm3
    """
    return _call(_brinovex.brine, Brine, (t_c, p_bar, salinity_wt), threads,
                 one=_brinovex.brine_one)


def water(t_c, p_bar, *, threads=None):
    """Pure water at a temperature (C) and pressure (bar), from its equation of state.

    Returns Water: density_gcm3 (g/cm3) and phase ('liquid', 'vapour' or 'supercritical
    fluid'). Refused for ice, for a state on the boiling curve, and outside the equation's
    range (260 to 2500 K, up to 30000 bar).
    """
    return _call(_brinovex.water, Water, (t_c, p_bar), threads)


def water_saturation(t_c=None, *, p_bar=None, threads=None):
    """Boiling water at a temperature (C), or at a pressure (bar): give exactly one.

    Returns WaterSaturation: t_c (C), p_bar (bar), liquid_density_gcm3 and
    vapour_density_gcm3 (g/cm3). The boiling curve runs from the triple point (0.01 C,
    0.00612 bar) to the critical point (373.976 C, 220.549 bar); outside it, refused.

    >>> brinovex.water_saturation(100).p_bar          # bar
    >>> brinovex.water_saturation(p_bar=1).t_c        # C
    """
    if (t_c is None) == (p_bar is None):
        raise TypeError("give either t_c or p_bar")
    if p_bar is None:
        return _call(_brinovex.water_saturation_at_temperature, WaterSaturation, (t_c,), threads)
    return _call(_brinovex.water_saturation_at_pressure, WaterSaturation, (p_bar,), threads)


def vlh_pressure(t_c, *, threads=None):
    """Pressure (bar) of the vapour + liquid + halite assemblage at a temperature (C).

    Returns Pressure: p_bar (bar).
    """
    return _call(_brinovex.vlh_pressure, Pressure, (t_c,), threads)


def halite_solubility(t_c, p_bar=None, *, threads=None):
    """Salinity (wt.% NaCl) of liquid saturated with halite: the halite liquidus.

    At a temperature (C) and pressure (bar); without a pressure, on the vapour + liquid +
    halite curve at that temperature. Returns Solubility: salinity_wt (wt.% NaCl) and
    p_bar (bar), where it was taken.

    >>> brinovex.halite_solubility(300).salinity_wt   # on the three-phase curve
    """
    if p_bar is None:
        return _call(_brinovex.halite_solubility_vlh, Solubility, (t_c,), threads)
    return _call(_brinovex.halite_solubility, Solubility, (t_c, p_bar), threads)


def critical_point(t_c=None, *, salinity_wt=None, threads=None):
    """The critical point of H2O-NaCl at a temperature (C), or of a salinity (wt.% NaCl).

    Give exactly one. The critical curve runs from the critical point of water (373.976 C)
    to 1000 C, where its fit ends; a salinity is found on it by bisection in temperature.
    Returns CriticalPoint: t_c (C), p_bar (bar), salinity_wt (wt.% NaCl) and
    density_gcm3 (g/cm3) of the critical fluid.

    >>> brinovex.critical_point(salinity_wt=15)       # its t_c, p_bar and density_gcm3
    """
    if (t_c is None) == (salinity_wt is None):
        raise TypeError("give either t_c or salinity_wt")
    if salinity_wt is None:
        return _call(_brinovex.critical_point_at, CriticalPoint, (t_c,), threads)
    return _call(_brinovex.critical_point_of, CriticalPoint, (salinity_wt,), threads)


def vl_surface(t_c, p_bar, *, threads=None):
    """The coexisting liquid and vapour of H2O-NaCl at a temperature (C) and pressure (bar).

    Returns Surface: liquid_salinity_wt and vapour_salinity_wt (wt.% NaCl), both branches
    of the vapour-liquid surface. Refused below the triple point of water (0.01 C) and
    outside the pressures at which liquid and vapour coexist at that temperature (from the
    vapour + liquid + halite pressure up to water's boiling pressure, or above 373.976 C
    the critical pressure); the reason names that range.
    """
    return _call(_brinovex.vl_surface, Surface, (t_c, p_bar), threads)


def bubble_pressure(t_c, salinity_wt, *, threads=None):
    """Pressure (bar) at which a brine of a salinity (wt.% NaCl) starts to boil at a
    temperature (C): its liquid lies on the liquid branch of the vapour-liquid surface.

    Returns Pressure: p_bar (bar). Above the critical temperature of water a brine boils
    only above the critical salinity; refused below it, with that salinity in the reason.
    """
    return _call(_brinovex.bubble_pressure, Pressure, (t_c, salinity_wt), threads)


def salinity_from_ice_melting(tm_ice, *, threads=None):
    """Salinity (wt.% NaCl) from the final ice-melting temperature (C), either sign.

    The freezing-point depression equation of 1993, fitted down to the eutectic (-21.2 C,
    23.2 wt.%); beyond it the equation is applied as it stands. Returns a float, or a
    numpy array for an array. Never refuses.
    """
    return _call(_brinovex.salinity_from_ice_melting, None, (tm_ice,), threads,
                 fields=("salinity_wt",))


def salinity_from_hydrohalite_melting(tm_hydrohalite, *, threads=None):
    """Salinity (wt.% NaCl) from the final hydrohalite-melting temperature (C).

    Hydrohalite (NaCl.2H2O) is the last solid to melt in a brine of 23.3 to 26.3 wt.% NaCl,
    between the eutectic (-21.2 C) and the peritectic (0.1 C); the liquidus is a quadratic
    fitted to the Salt Institute's solubility table. Returns Salinity: salinity_wt (wt.%
    NaCl); refused outside -21.2 to 0.1 C, where hydrohalite is not the last solid.

    >>> brinovex.salinity_from_hydrohalite_melting(-10).salinity_wt
    """
    return _call(_brinovex.salinity_from_hydrohalite_melting, Salinity, (tm_hydrohalite,),
                 threads)


def mole_fraction(salinity_wt, *, threads=None):
    """Mole fraction NaCl of a salinity in wt.% NaCl (molar masses 18.015 and 58.443 g/mol).

    Returns a float, or a numpy array for an array. Never refuses.
    """
    return _call(_brinovex.mole_fraction, None, (salinity_wt,), threads, fields=("x_nacl",))


def weight_percent(x_nacl, *, threads=None):
    """Salinity in wt.% NaCl of a mole fraction NaCl; the inverse of mole_fraction.

    Returns a float, or a numpy array for an array. Never refuses.
    """
    return _call(_brinovex.weight_percent, None, (x_nacl,), threads, fields=("salinity_wt",))


def _mode_codes(mode):
    """'L' (to the liquid) as 0, 'V' (to the vapour) as 1, anything else as NaN."""
    texts = np.asarray(mode, dtype=object)
    codes = {"L": 0.0, "V": 1.0}
    return np.array([codes.get(str(m).strip().upper(), np.nan) for m in texts.reshape(-1)],
                    dtype=float).reshape(texts.shape)


_MEASUREMENT = """\
    The measurement, as the columns of brinovex_batch's table (numbers or arrays, broadcast
    together; None or NaN where not given):
      th            C, liquid-vapour homogenization; for vapour + liquid + halite the
                    temperature at which the bubble disappears
      tm_ice        C, final ice melting (LV), either sign
      salinity      wt.% NaCl (LV), known from elsewhere: give tm_ice or salinity
      mode          'L' homogenizes to the liquid, 'V' to the vapour (LV)
      tm_halite     C, halite dissolution: given, the inclusion is vapour + liquid +
                    halite (LVH) and tm_ice, salinity and mode are not read
      tm_hydrohalite  C, final hydrohalite melting (LV), -21.2 to 0.1 C: beside tm_ice
                    the later melting gives the salinity
      te            C, first (eutectic) melting: only for the warnings
"""


def _measurement(th, tm_ice, salinity, mode, tm_halite, tm_hydrohalite=None, te=None):
    return (th, tm_ice, salinity, _mode_codes(mode), tm_halite, tm_hydrohalite, te)


def inclusion(th=None, *, tm_ice=None, salinity=None, mode="L", tm_halite=None,
              tm_hydrohalite=None, te=None, tm_ice_sd=None, tm_halite_sd=None, th_sd=None,
              tm_hydrohalite_sd=None, trap_t=None, trap_t_sd=None, trap_p=None, trap_p_sd=None,
              system="h2o-nacl", na_ca=None, na_ca_sd=None, pressure_unit="bar",
              monte_carlo=None, seed=1, threads=None, vapour_vol_pct=None,
              vapour_vol_pct_sd=None, room_temperature=None, host="none"):
    unit = _unit(pressure_unit, "inclusion")
    salts = _system(system, "inclusion")
    draws, seed = _monte_carlo(monte_carlo, seed)
    mineral = _host(host, "inclusion")
    given = dict(tm_ice=tm_ice, tm_hydrohalite=tm_hydrohalite, salinity=salinity, th=th,
                 tm_halite=tm_halite, trap_t=trap_t, trap_p=trap_p)
    deviations = dict(tm_ice=tm_ice_sd, tm_hydrohalite=tm_hydrohalite_sd, th=th_sd,
                      tm_halite=tm_halite_sd, trap_t=trap_t_sd, trap_p=trap_p_sd)
    ranged = 0
    salinity_sd = None
    for bit, name in enumerate(_RANGED):
        read = _range(name, given[name], deviations.get(name))
        if read is None:
            continue
        given[name], sd = read
        if sd is not None:
            ranged |= 1 << bit
            if name == "salinity":
                salinity_sd = sd
            else:
                deviations[name] = sd
    return _call(lambda *arrays: _brinovex.inclusion(*arrays[:-1], salts, unit, draws, seed,
                                                     mineral, arrays[-1]),
                 _inclusion_result(unit),
                 _measurement(given["th"], given["tm_ice"], given["salinity"], mode,
                              given["tm_halite"], given["tm_hydrohalite"], te)
                 + (deviations["tm_ice"], deviations["tm_halite"], deviations["th"],
                    deviations["tm_hydrohalite"], given["trap_t"], deviations["trap_t"],
                    given["trap_p"], deviations["trap_p"], na_ca, na_ca_sd, vapour_vol_pct,
                    vapour_vol_pct_sd, room_temperature, salinity_sd, ranged or None), threads)


# The measurements that may be given as a range, in the order of the compiled layer's bits.
_RANGED = ("tm_ice", "tm_hydrohalite", "salinity", "th", "tm_halite", "trap_t", "trap_p")


def _range(name, value, sd):
    """A measurement given as a range, a tuple (low, high) or the text 'low..high' as a table's
    cell gives it: (its middle, the standard deviation of the uniform distribution over it,
    (high - low)/sqrt(12)); (low, None) where the ends are equal; None for any other value.
    ValueError where the range runs from high to low or its own deviation is given too."""
    if isinstance(value, str) and ".." in value:
        low, high = _brinovex.range_of(value)
    elif isinstance(value, tuple) and len(value) == 2:
        low, high = (float(end) for end in value)
    else:
        return None
    if not low <= high:
        raise ValueError(f"brinovex.inclusion: {name} {value!r} is a range whose low end {low:g} "
                         f"lies above its high end {high:g}: give it as (low, high)")
    if low == high:
        return low, None
    if sd is not None:
        raise ValueError(f"brinovex.inclusion: {name} {value!r} is a range, read as uniform over "
                         f"it, and {name}_sd gives a standard deviation too: give one or the other")
    return (low + high) / 2, (high - low) / math.sqrt(12.0)


def _room_temperature(t, caller):
    """A run's room temperature as the compiled layer takes it (NaN: no volume fractions), or
    ValueError naming the call."""
    if t is None:
        return math.nan
    if not isinstance(t, (int, float, np.integer, np.floating)) or not math.isfinite(t) \
            or t < -273.15:
        raise ValueError(f"brinovex.{caller}: room_temperature must be a temperature in C "
                         f"above absolute zero, not {t!r}")
    return float(t)


def _system(system, caller):
    """The salts' name as the compiled layer takes it, or ValueError naming the call."""
    name = str(system).lower()
    if name not in ("h2o-nacl", "h2o-nacl-cacl2"):
        raise ValueError(f"brinovex.{caller}: system must be 'h2o-nacl' or 'h2o-nacl-cacl2', "
                         f"not {system!r}")
    return name


_HOSTS = {"none": "none", "quartz": "quartz", "qz": "quartz", "qtz": "quartz"}


def _host(host, caller):
    """The host mineral's name as the compiled layer takes it ('none' or 'quartz'; None is
    'none'), or ValueError naming the call."""
    name = _HOSTS.get("none" if host is None else str(host).strip().lower())
    if name is None:
        raise ValueError(f"brinovex.{caller}: host must be 'none' or 'quartz', not {host!r}")
    return name


_FIELDS = textwrap.indent(Inclusion.__doc__.split("\n\n", 1)[1], "      ")
inclusion.__doc__ = f"""\
A measured fluid inclusion: salinity, bulk density, homogenization pressure.

    The calculation brinovex_batch makes of one row of its table, with the same numbers
    and the same reasons for a refusal: a two-phase (LV) inclusion from its salinity and
    homogenization to the liquid or the vapour; a three-phase (LVH) inclusion whose halite
    dissolves first, or whose bubble disappears first (then the pressure at halite
    dissolution is found by Newton's method).

{_MEASUREMENT}      tm_ice_sd, tm_halite_sd, th_sd, tm_hydrohalite_sd
                    C, one standard deviation, propagated to first order
      a range       th, tm_ice, tm_hydrohalite, tm_halite, salinity, trap_t and trap_p may
                    each be a range, (low, high) or 'low..high' as in brinovex_batch's
                    table: read as uniform over it, the standard deviation (high - low)/sqrt(12)
                    (then without its _sd)
      trap_t, trap_t_sd   C, an independent trapping temperature (and its standard
                    deviation): the trapping pressure trap_p_bar on the isochore there
      trap_p, trap_p_sd   an independent trapping pressure, in pressure_unit: the trapping
                    temperature trap_t_c where the isochore reaches it
      system        'h2o-nacl' (the default) or 'h2o-nacl-cacl2', as brinovex_batch
                    --system: the salinity from tm_ice with tm_hydrohalite or na_ca, or
                    tm_ice alone, in H2O-NaCl-CaCl2 (nacl_wt, cacl2_wt, nacl_ratio, ...);
                    density and pressures of H2O-NaCl at the total salinity
      na_ca, na_ca_sd   H2O-NaCl-CaCl2: a Na/Ca mass ratio measured otherwise (g/g)
      pressure_unit 'bar' (the default), 'MPa' or 'kbar', as brinovex_batch --pressure-unit:
                    the pressures are given in it and their fields name it (ph_mpa)
      monte_carlo, seed   as brinovex_batch --monte-carlo N --seed S: the measurements drawn
                    monte_carlo times from their standard deviations, the 2.5, 50 and 97.5 %
                    points of the answers (ph_bar_q2_5, ph_bar_median, ph_bar_q97_5, ...),
                    the draws refused or in another order counted; the same seed (default
                    1) gives the same digits
      vapour_vol_pct, vapour_vol_pct_sd   vol.%, the vapour's share of the volume
                    estimated at room_temperature (default 20 C), for an inclusion whose th
                    could not be measured (th None or NaN): with the salinity (tm_ice,
                    tm_hydrohalite, salinity, or tm_halite of an LVH inclusion) it gives the
                    density, Th (th_c) and Ph; beside a th it is only compared, in warnings
      room_temperature   C: the volume fractions there, vapour_vol_pct, liquid_vol_pct,
                    halite_vol_pct and degree_of_fill (NaN without it), as brinovex_batch
                    --room-temperature T; and where vapour_vol_pct was estimated
      host          'none' (the default) or 'quartz', as brinovex_batch --host: trap_p_bar
                    and trap_t_c on the isochore corrected for the quartz around the
                    inclusion, and the corrections trap_p_bar_correction, trap_t_c_correction

    Returns Inclusion, with the columns of brinovex_batch's results table (with trap_t or
    trap_p columns) under the same names:
{_FIELDS}

    >>> brinovex.inclusion(th=200, tm_ice=-3.5, mode="L").density_gcm3
    >>> brinovex.inclusion(th=400, tm_halite=300).ph_bar      # LVH, halite first
    >>> brinovex.inclusion(th=200, salinity=10, room_temperature=20).vapour_vol_pct
    >>> brinovex.inclusion(salinity=10, vapour_vol_pct=15).th_c    # Th not measured
"""


def isochore(th, *, tm_ice=None, salinity=None, mode="L", tm_halite=None, tm_hydrohalite=None,
             te=None, temperatures=None, pressure_unit="bar", host="none"):
    """The isochore of one inclusion: pressure (bar) against temperature (C) at its bulk
    density and salinity, as the calculator's result file and brinovex_batch --isochores
    hold it, here with every digit.

{measurement}
    temperatures    C, a list or array: the rows at these temperatures (each at or above
                    homogenization, up to 900 C); without it, rows 1 C apart from
                    homogenization to 900 C or the last pressure below 5000 bar

    pressure_unit   'bar' (the default), 'MPa' or 'kbar': the pressures in it, the field
                    named for it (p_mpa)
    host            'none' (the default) or 'quartz', as brinovex_batch --host: the
                    isochore corrected for the quartz around the inclusion, which expands
                    on heating and shrinks under pressure, so that the fluid's density
                    follows the cavity's volume

    Returns Isochore: t_c and p_bar as numpy arrays, and ending, why the table stops early
    when it does; with host='quartz', HostIsochore: also correction_bar, each row's
    pressure less the uncorrected isochore's at its temperature (NaN where that has none).
    Scalar only; raises Refusal when the inclusion has no result.

    >>> iso = brinovex.isochore(th=200, salinity=10, mode="L")
    >>> plt.plot(iso.t_c, iso.p_bar)
    >>> brinovex.isochore(th=200, salinity=10, host="quartz").correction_bar[-1]
    """
    unit = _unit(pressure_unit, "isochore")
    mineral = _host(host, "isochore")
    inputs = _measurement(th, tm_ice, salinity, mode, tm_halite, tm_hydrohalite, te)
    arrays = [np.asarray(np.nan if v is None else v, dtype=float) for v in inputs]
    if any(a.ndim != 0 for a in arrays):
        raise TypeError("isochore() computes one inclusion: give numbers, not arrays")
    wanted = None if temperatures is None else [float(t) for t in np.ravel(temperatures)]
    t_c, p, ending, refusal, correction = _brinovex.isochore(
        *[a.reshape(1) for a in arrays], wanted, unit, mineral)
    if refusal:
        raise Refusal(refusal)
    if mineral == "none":
        return _in_unit(Isochore, unit)(t_c, p, ending)
    return _in_unit(HostIsochore, unit)(t_c, p, correction, ending)


isochore.__doc__ = isochore.__doc__.format(measurement=_MEASUREMENT.rstrip("\n"))


def _trapping(kernel, result, value, measurement, pressure_unit, threads, caller, host):
    unit = _unit(pressure_unit, caller)
    typed = _in_unit(result, unit)
    mineral = _host(host, caller)

    def computed(*arrays):
        # The compiled layer names the columns as in bar; the values are in unit.
        columns = kernel(*arrays[:-1], unit, mineral, arrays[-1])
        return {new: columns[old] for old, new in zip(result._fields, typed._fields)}

    return _call(computed, typed, (value,) + _measurement(*measurement) + (None,) * 4, threads)


_TRAPPING = """\
The trapping {what} of an inclusion at an independent {given}.

    {where}

{measurement}
    pressure_unit   'bar' (the default), 'MPa' or 'kbar': {unit}
    host            'none' (the default) or 'quartz': on the isochore corrected for the
                    quartz around the inclusion, as brinovex_batch --host

    Returns {result}.

    >>> {example}
"""


def trapping_pressure(t_c, th, *, tm_ice=None, salinity=None, mode="L", tm_halite=None,
                      tm_hydrohalite=None, te=None, pressure_unit="bar", threads=None,
                      host="none"):
    return _trapping(_brinovex.trapping_pressure, Pressure, t_c,
                     (th, tm_ice, salinity, mode, tm_halite, tm_hydrohalite, te), pressure_unit,
                     threads, "trapping_pressure", host)


def trapping_temperature(p_bar, th, *, tm_ice=None, salinity=None, mode="L", tm_halite=None,
                         tm_hydrohalite=None, te=None, pressure_unit="bar", threads=None,
                         host="none"):
    return _trapping(_brinovex.trapping_temperature, Temperature, p_bar,
                     (th, tm_ice, salinity, mode, tm_halite, tm_hydrohalite, te), pressure_unit,
                     threads, "trapping_temperature", host)


trapping_pressure.__doc__ = _TRAPPING.format(
    what="pressure (bar)", given="temperature t_c (C)", measurement=_MEASUREMENT,
    where="Where the inclusion's isochore passes t_c: at or above homogenization and up to\n"
          "    900 C; refused below homogenization, where the isochore passes 5000 bar first,\n"
          "    or where no pressure holds the inclusion's density.",
    unit="the pressure found is in it, the field named for it (p_mpa)",
    result="Pressure: p_bar (bar)",
    example="brinovex.trapping_pressure(350, th=200, salinity=10).p_bar")
trapping_temperature.__doc__ = _TRAPPING.format(
    what="temperature (C)", given="pressure p_bar (bar)", measurement=_MEASUREMENT,
    where="Where the inclusion's isochore reaches p_bar: at or above the homogenization\n"
          "    pressure; refused below it and beyond the isochore's range (900 C, 5000 bar).",
    unit="p_bar is given in it",
    result="Temperature: t_c (C)",
    example="brinovex.trapping_temperature(2000, th=200, salinity=10).t_c")
