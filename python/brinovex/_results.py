"""The results of brinovex's functions, and the exception of a refused scalar call."""

from brinovex import _brinovex


class Refusal(ValueError):
    """A question the models cannot answer; ``reason`` (and str()) says why.

    Raised by a scalar call only: an array call puts the reason in its ``refusal`` array.
    """

    def __init__(self, reason):
        super().__init__(reason)
        self.reason = reason


class _Result:
    """Named fields, in the order of ``_fields``; unpacks like a tuple."""

    __slots__ = ()
    _fields = ()

    def __init__(self, *values):
        for name, value in zip(self._fields, values):
            object.__setattr__(self, name, value)

    def __iter__(self):
        return (getattr(self, name) for name in self._fields)

    def __setattr__(self, name, value):
        raise AttributeError("a result is read-only")

    def _asdict(self):
        """The fields as a dict, in order (pandas.DataFrame takes it for an array call)."""
        return {name: getattr(self, name) for name in self._fields}

    def __repr__(self):
        fields = ", ".join(f"{name}={getattr(self, name)!r}" for name in self._fields)
        return f"{type(self).__name__}({fields})"


def _result(name, fields, doc):
    return type(name, (_Result,), {"__slots__": fields, "_fields": fields, "__doc__": doc,
                                   "__module__": "brinovex"})


Brine = _result("Brine", ("density_gcm3", "molar_volume_cm3mol", "enthalpy_jkg",
                          "heat_capacity_jkgk", "phase", "fluid", "refusal"), """\
A homogeneous H2O-NaCl fluid at (T, P, salinity).

density_gcm3         g/cm3
molar_volume_cm3mol  cm3/mol
enthalpy_jkg         J/kg, on the scale of the water equation of state
heat_capacity_jkgk   J/(kg K), at constant pressure
phase                the phases present: 'liquid', 'vapour', 'supercritical fluid',
                     'liquid + vapour', 'liquid + halite' or 'vapour + halite'
fluid                the one fluid every number describes: 'liquid', 'vapour',
                     'supercritical fluid', or inside a two-phase field the homogeneous
                     'metastable liquid', 'metastable vapour' or 'metastable fluid'
refusal              why there is no answer; '' when answered""")

Water = _result("Water", ("density_gcm3", "phase", "refusal"), """\
Pure water at (T, P).

density_gcm3  g/cm3
phase         'liquid', 'vapour' or 'supercritical fluid'
refusal       why there is no answer; '' when answered""")

WaterSaturation = _result("WaterSaturation", ("t_c", "p_bar", "liquid_density_gcm3",
                                              "vapour_density_gcm3", "refusal"), """\
Boiling water: the saturated liquid and vapour.

t_c                  C
p_bar                bar
liquid_density_gcm3  g/cm3, saturated liquid
vapour_density_gcm3  g/cm3, saturated vapour
refusal              why there is no answer; '' when answered""")

Pressure = _result("Pressure", ("p_bar", "refusal"), """\
A pressure.

p_bar    bar
refusal  why there is no answer; '' when answered""")

Salinity = _result("Salinity", ("salinity_wt", "refusal"), """\
A salinity.

salinity_wt  wt.% NaCl
refusal      why there is no answer; '' when answered""")

Temperature = _result("Temperature", ("t_c", "refusal"), """\
A temperature.

t_c      C
refusal  why there is no answer; '' when answered""")

Solubility = _result("Solubility", ("salinity_wt", "p_bar", "refusal"), """\
Halite-saturated liquid.

salinity_wt  wt.% NaCl of the liquid in equilibrium with halite
p_bar        bar, the pressure at which it was taken
refusal      why there is no answer; '' when answered""")

CriticalPoint = _result("CriticalPoint", ("t_c", "p_bar", "salinity_wt", "density_gcm3",
                                          "refusal"), """\
A point of the critical curve of H2O-NaCl.

t_c           C
p_bar         bar
salinity_wt   wt.% NaCl
density_gcm3  g/cm3, of the critical fluid
refusal       why there is no answer; '' when answered""")

Surface = _result("Surface", ("liquid_salinity_wt", "vapour_salinity_wt", "refusal"), """\
The vapour-liquid surface at (T, P): the coexisting liquid and vapour.

liquid_salinity_wt  wt.% NaCl of the liquid
vapour_salinity_wt  wt.% NaCl of the vapour
refusal             why there is no answer; '' when answered""")

_UNITS = {"bar": "bar", "mpa": "MPa", "kbar": "kbar"}


def _unit(pressure_unit, caller):
    """The pressure unit's own spelling ('bar', 'MPa', 'kbar'), or ValueError naming the call."""
    unit = _UNITS.get(str(pressure_unit).lower())
    if unit is None:
        raise ValueError(f"brinovex.{caller}: pressure_unit must be 'bar', 'MPa' or 'kbar', not "
                         f"{pressure_unit!r}")
    return unit


def _inclusion_result(unit):
    """The result of inclusion() with its pressures in unit: the fields of brinovex_batch's
    results table, in its order, named as the compiled layer's table of outputs names them."""
    if unit not in _INCLUSIONS:
        outputs = _brinovex.outputs(unit)
        fields = tuple(name for name, *_ in outputs) + ("warnings", "refusal")
        width = max(len(name) for name in fields)
        lines = []
        for name, description, shown, kind in outputs:
            if shown and shown not in description:
                description = f"{description}, {shown}"
            if kind == "trapping":
                description += " (NaN without trap_t / trap_p)"
            if kind == "ternary":
                description += " (NaN unless system='h2o-nacl-cacl2')"
            if kind == "phase_volumes":
                description += " (NaN without room_temperature)"
            if kind == "count":
                description += " (a float; NaN where there is none)"
            lines.append(f"{name.ljust(width)}  {description}")
        lines += [f"{'warnings'.ljust(width)}  values outside the range the correlations were "
                  "fitted for, and more, separated by '; '; '' when there is none",
                  f"{'refusal'.ljust(width)}  why there is no result; '' when there is one",
                  "NaN marks a value this kind of inclusion does not have."]
        doc = ("A measured inclusion, as brinovex_batch computes it (the same columns, the "
               "same numbers).\n\n" + "\n".join(lines))
        _INCLUSIONS[unit] = _result("Inclusion", fields, doc)
    return _INCLUSIONS[unit]


_INCLUSIONS = {}
Inclusion = _inclusion_result("bar")


def _in_unit(result, unit):
    """A result type as `result`, with its pressures in unit: fields ending in _bar renamed
    (p_bar -> p_mpa), the same type for bar."""
    if unit == "bar":
        return result
    key = (result, unit)
    if key not in _RENAMED:
        suffix = "_" + unit.lower()
        fields = tuple(f[:-4] + suffix if f.endswith("_bar") else f for f in result._fields)
        doc = result.__doc__
        for old, new in zip(result._fields, fields):
            doc = doc.replace(old, new)
        doc = doc.replace(" bar", " " + unit).replace("(bar)", f"({unit})")
        _RENAMED[key] = _result(result.__name__, fields, doc)
    return _RENAMED[key]


_RENAMED = {}

Isochore = _result("Isochore", ("t_c", "p_bar", "ending"), """\
An inclusion's isochore: the pressure-temperature path at its bulk density and salinity.

t_c     numpy array, C
p_bar   numpy array, bar
ending  why the table ends before 900 C or 5000 bar, when it does; '' otherwise""")
