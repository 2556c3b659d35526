"""The host's `dv` module as scripts run by the simulated host see it.

Values a script stores with Rpstr_SetValueStr are kept by name and handed back to the host when
the script ends; the host answers them to its caller.

The dialog calls write the host's call log, one JSON line a call ({"call":"Name","args":[...]},
a handler by its name, None as null) to the file DV_CALL_LOG names, as the host's Dravel
interpreter logs the same calls; dialogs are numbered from 100000 as the host numbers them.
Strings come from the resource folders DV_RESOURCE_FOLDERS lists (":" between them): string
list N of a folder is its file "Strings/N *.kvstrings"; a plug-in file's string lists come from
the JSON file DV_PLUGIN_STRINGS names ([{"id": N, "strings": [...]}, ...]).
"""

import glob
import json
import os
import re

_values = {}
_next_dialog = [100000]


def Rpstr_SetValueStr(name, value):
    _values[str(name)] = str(value)


def Rpstr_GetValueStr(name, default=''):
    return _values.get(str(name), default)


def _stored_values():
    return dict(_values)


def _log(name, *args):
    path = os.environ.get('DV_CALL_LOG')
    if not path:
        return
    shown = [a.__name__ if callable(a) else a for a in args]
    with open(path, 'a', encoding='utf-8') as log:
        log.write(json.dumps({'call': name, 'args': shown}, separators=(',', ':'), ensure_ascii=False) + '\n')


_ENTRY = re.compile(r'^"((?:[^"\\]|\\.)*)"\s*=\s*"((?:[^"\\]|\\.)*)";')
_ESCAPES = {'n': '\n', 'r': '\r', 't': '\t', '"': '"', '\\': '\\'}


def _unescape(text):
    return re.sub(r'\\(.)', lambda m: _ESCAPES.get(m.group(1), m.group(1)), text)


def _read_strings(path):
    try:
        with open(path, 'rb') as f:
            data = f.read()
    except OSError:
        return None
    text = data.decode('utf-16') if data[:2] in (b'\xff\xfe', b'\xfe\xff') else data.decode('utf-8', 'replace')
    entries = {}
    for line in text.splitlines():
        m = _ENTRY.match(line.strip())
        if m:
            entries.setdefault(_unescape(m.group(1)), _unescape(m.group(2)))
    return entries


def _folders():
    return [f for f in os.environ.get('DV_RESOURCE_FOLDERS', '').split(':') if f]


def GetResourceString(result, table, index):
    for folder in _folders():
        files = sorted(glob.glob(os.path.join(glob.escape(folder), 'Strings', '%d *.kvstrings' % table)))
        if files:
            return (_read_strings(files[0]) or {}).get(str(index), '')
    return ''


def GetKVRString(path, key):
    for folder in _folders():
        entries = _read_strings(os.path.join(folder, path))
        if entries is not None:
            return entries.get(str(key), '')
    return ''


def GetPluginString(n):
    path = os.environ.get('DV_PLUGIN_STRINGS')
    if not path:
        return ''
    with open(path, encoding='utf-8') as f:
        lists = [entry for entry in json.load(f) if entry['id'] <= n]
    if not lists:
        return ''
    chosen = max(lists, key=lambda entry: entry['id'])
    index = n - chosen['id']
    return chosen['strings'][index] if index < len(chosen['strings']) else ''


def GetVersion(major=0, minor=0, maintenance=0, platform=0):
    return 30, 0, 0, 2


def Rpstr_GetValueInt(name, default=0):
    return default


def CreateLayout(title, hasHelp, okText, cancelText):
    dialog = _next_dialog[0]
    _next_dialog[0] += 1
    _log('CreateLayout', title, hasHelp, okText, cancelText)
    return dialog


def CreateResizableLayout(title, hasHelp, okText, cancelText, width, height):
    dialog = _next_dialog[0]
    _next_dialog[0] += 1
    _log('CreateResizableLayout', title, hasHelp, okText, cancelText, width, height)
    return dialog


def RunLayoutDialog(dialog, handler):
    _log('RunLayoutDialog', dialog, handler)
    return 2


def _dialog_call(name):
    def call(*args):
        _log(name, *args)
    call.__name__ = name
    return call


for _name in (
        'SetFirstLayoutItem SetFirstGroupItem SetRightItem SetBelowItem AlignItemEdge SetEdgeBinding '
        'SetProportionalBinding SetHelpText SetItemText EnableItem ShowItem SetBooleanItem AddChoice DisplayTabPane '
        'SetStaticTextStyle SetStaticTextColor CreateSeparator CreateStaticText CreateCenteredStaticText '
        'CreateStyledStatic CreatePushButton CreateControl CreateCheckBox CreateThreeStateCheckBox CreateRadioButton '
        'CreateEditInteger CreateEditReal CreateEditText CreateEditTextBox CreateListBox CreateLB CreatePullDownMenu '
        'CreateEnhancedPullDownMenu CreateMarkerPopup CreatePatternPopup CreateLineWeightPopup CreateLineStylePopup '
        'CreateLineAttributePopup CreateColorPopup CreateCustThumbPopup CreateThumbnailPopup CreateGroupBox '
        'CreateCheckBoxGroupBox CreateRadioButtonGroupBox CreatePullDownMenuGroupBox CreateTabControl CreateTabPane '
        'CreateSwapControl CreateSwapPane CreateStandardIconControl CreateImageControl CreateImageControl2 '
        'CreateSymbolDisplayControl CreateCustomControl CreateTreeControl CreateImagePushButton CreateClassPullDownMenu '
        'CreateDesignLayerPullDownMenu CreateSheetLayerPullDownMenu').split():
    globals()[_name] = _dialog_call(_name)
