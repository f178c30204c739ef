# Prints the accessible tree of the running application whose name holds argv[1], one
# node a line: role|name|description|states|text, indented by depth. Exit 3 when no
# such application registered with the AT-SPI registry within argv[2] seconds.
import sys, time, pyatspi
def walk(node, depth, out):
    try:
        role = node.getRoleName(); name = node.name or ""; desc = node.description or ""
    except Exception as e:
        return
    text = ""
    try:
        t = node.queryText(); text = t.getText(0, t.characterCount)
    except Exception:
        pass
    states = []
    try:
        ss = node.getState()
        for s in (pyatspi.STATE_CHECKED, pyatspi.STATE_SELECTED, pyatspi.STATE_FOCUSABLE):
            if ss.contains(s): states.append(str(s).split('_')[-1].lower())
    except Exception: pass
    esc = lambda s: s.replace("\n", "\\n").replace("|", "/")
    out.append("%s%s|%s|%s|%s|%s" % ("  "*depth, role, esc(name), esc(desc), ",".join(states), text.replace("\n","\\n")))
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), depth+1, out)
deadline = time.time() + float(sys.argv[2] if len(sys.argv) > 2 else 10)
while True:
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
    found = [a for a in apps if a is not None and sys.argv[1] in (a.name or "")]
    if found or time.time() > deadline: break
    time.sleep(0.2)
out = []
for a in found: walk(a, 0, out)
print("\n".join(out))
sys.exit(0 if found else 3)
