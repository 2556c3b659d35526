"""The host's `dv` module as scripts run by the simulated host see it.

Values a script stores with Rpstr_SetValueStr are kept by name and handed back to the host when
the script ends; the host answers them to its caller.
"""

_values = {}


def Rpstr_SetValueStr(name, value):
    _values[str(name)] = str(value)


def Rpstr_GetValueStr(name, default=''):
    return _values.get(str(name), default)


def _stored_values():
    return dict(_values)
