"""The results of brinovex's functions, and the exception of a refused scalar call."""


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

Inclusion = _result("Inclusion", (
    "salinity_wt", "x_nacl", "th_c", "ph_bar", "density_gcm3", "coexisting_wt",
    "coexisting_density_gcm3", "liquid_volume_fraction", "iterations", "salinity_wt_sd",
    "density_gcm3_sd", "ph_bar_sd", "warnings", "refusal"), """\
A measured inclusion, as brinovex_batch computes it (the same columns, the same numbers).

salinity_wt              bulk salinity, wt.% NaCl
x_nacl                   bulk salinity, mole fraction NaCl
th_c                     C, total homogenization (for a bubble that vanishes before the
                         halite dissolves: tm_halite)
ph_bar                   bar, pressure at total homogenization (the minimum trapping
                         pressure)
density_gcm3             g/cm3, bulk density
coexisting_wt            LV: wt.% NaCl of the phase that would coexist at homogenization
coexisting_density_gcm3  LV: g/cm3 of that phase
liquid_volume_fraction   LVH, bubble first: liquid volume fraction as the bubble vanishes
iterations               LVH, bubble first: Newton steps taken (a float; NaN otherwise)
salinity_wt_sd, density_gcm3_sd, ph_bar_sd
                         one standard deviation propagated from tm_ice_sd, tm_halite_sd
                         and th_sd (NaN when none is stated)
warnings                 values outside the range the correlations were fitted for,
                         separated by '; '; '' when all is in range
refusal                  why there is no result; '' when there is one
NaN marks a value this kind of inclusion does not have.""")

Isochore = _result("Isochore", ("t_c", "p_bar", "ending"), """\
An inclusion's isochore: the pressure-temperature path at its bulk density and salinity.

t_c     numpy array, C
p_bar   numpy array, bar
ending  why the table ends before 900 C or 5000 bar, when it does; '' otherwise""")
