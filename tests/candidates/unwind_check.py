# Run by the debugger over unwind_probe: a breakpoint on every instruction of
# every candidate. At each stop the stack is unwound: it must show the
# candidate, the probe's caller frame and main, and the caller's EBX, ESI,
# EDI and EBP as they were at the candidate's entry (the call-frame
# information says where they were saved). An inner breakpoint is removed
# once it has been checked; the entry ones stay, to note the registers of
# each call.
import subprocess

import gdb

CALLEE_SAVED = ("ebx", "esi", "edi", "ebp")
failures = []
checked = set()


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def candidates(program):
    """name -> (address, size) of every candidate symbol in the program."""
    found = {}
    for line in run("nm", "-S", "--defined-only", program).splitlines():
        fields = line.split()
        if len(fields) == 4 and fields[2] in "Tt" and fields[3].startswith("CompareStr"):
            found[fields[3]] = (int(fields[0], 16), int(fields[1], 16))
    return found


def instructions(program, start, end):
    """The addresses of the instructions in [start, end)."""
    listing = run("objdump", "-d", "--no-show-raw-insn", f"--start-address={start:#x}",
                  f"--stop-address={end:#x}", program)
    addresses = []
    for line in listing.splitlines():
        head = line.split(":", 1)[0].strip()
        if line.startswith(" ") and head and all(c in "0123456789abcdef" for c in head):
            addresses.append(int(head, 16))
    return addresses


def registers(frame):
    return {r: int(frame.read_register(r)) & 0xFFFFFFFF for r in CALLEE_SAVED}


def check(name, pc, at_entry):
    frame, names, candidate = gdb.newest_frame(), [], None
    while frame is not None and "main" not in names and len(names) < 12:
        names.append(frame.name() or "??")
        if names[-1] == name and candidate is None:
            candidate = frame
        try:
            frame = frame.older()
        except gdb.error:
            break
    where = f"{name} at {pc:#x}"
    if candidate is None:
        failures.append(f"{where}: candidate not in {names}")
    elif not (names[names.index(name) + 1:] or ["??"])[0].startswith("compareThroughSelected"):
        failures.append(f"{where}: caller frame wrong: {names}")
    elif names[-1] != "main":
        failures.append(f"{where}: backtrace does not reach main: {names}")
    elif registers(candidate.older()) != at_entry:
        failures.append(f"{where}: caller's registers unwound as "
                        f"{registers(candidate.older())}, were {at_entry}")


def main():
    gdb.execute("set pagination off")
    gdb.execute("set confirm off")
    gdb.execute("set breakpoint always-inserted on")
    program = gdb.current_progspace().filename
    table = candidates(program)
    owner, inner = {}, {}
    for name, (start, size) in table.items():
        owner.update((address, name) for address in instructions(program, start, start + size))
        gdb.Breakpoint(f"*{start:#x}", internal=True)
    entries = {start: name for name, (start, _) in table.items()}
    # The probe calls each candidate on all its pairs before the next one, so
    # only one candidate's inner breakpoints are set at a time.
    by_candidate = {}
    for address, name in owner.items():
        if address not in entries:
            by_candidate.setdefault(name, []).append(address)

    at_entry, entered = None, set()
    gdb.execute("run", to_string=True)
    while gdb.selected_inferior().pid != 0:
        pc = int(gdb.newest_frame().pc())
        name = owner.get(pc)
        if name is None:
            failures.append(f"stopped outside any candidate at {pc:#x}")
            break
        if pc in entries:
            if name not in entered:
                for breakpoint in inner.values():
                    breakpoint.delete()
                inner = {a: gdb.Breakpoint(f"*{a:#x}", internal=True)
                         for a in by_candidate.get(name, [])}
            entered.add(name)
            at_entry = registers(gdb.newest_frame())
        else:
            inner.pop(pc).delete()
        if pc not in checked:
            checked.add(pc)
            check(name, pc, at_entry)
        gdb.execute("continue", to_string=True)

    missing = sorted(set(table) - entered)
    if missing:
        failures.append(f"never entered: {missing}")
    print(f"unwound at {len(checked)} of {len(owner)} instruction addresses "
          f"in {len(entered)} candidates")
    for failure in failures[:40]:
        print("FAIL", failure)
    if len(failures) > 40:
        print(f"... {len(failures) - 40} more")
    gdb.execute(f"quit {1 if failures else 0}")


try:
    main()
except Exception as error:  # a broken script must fail the test, not pass it
    print("FAIL", error)
    gdb.execute("quit 2")
