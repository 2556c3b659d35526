// Hides and shows the obsolete entries of the script function index pages. The pages mark each
// obsolete entry with an element of class "obsolete" and carry the check box "hideObsoleteCheck"
// inside "hideObsoleteDiv"; the box's state is kept in the page's local storage.

var hideObsoleteKey = "DVScriptHideObsolete";

function SetObsoleteVisible(visible) {
    var entries = document.getElementsByClassName("obsolete");
    for (var i = 0; i < entries.length; i++) {
        entries[i].style.display = visible ? "" : "none";
    }
}

function InitHideObsoleteCheck() {
    var check = document.getElementById("hideObsoleteCheck");
    if (!check) {
        return;
    }
    var hide = false;
    try {
        hide = window.localStorage && window.localStorage.getItem(hideObsoleteKey) === "1";
    } catch (e) {
        hide = false;
    }
    check.checked = hide;
    SetObsoleteVisible(!hide);
}

function OnHideObsoleteCheck(check) {
    var hide = !!(check && check.checked);
    try {
        if (window.localStorage) {
            window.localStorage.setItem(hideObsoleteKey, hide ? "1" : "0");
        }
    } catch (e) {
        // Without storage the choice lasts for this page only.
    }
    SetObsoleteVisible(!hide);
}
