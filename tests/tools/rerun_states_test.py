#!/usr/bin/env python3
"""tools/rerun-states.py: the run order it rebuilds and the shares it prints."""
import io
import os
import runpy
import types
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                      "rerun-states.py")


def load_tool():
    return types.SimpleNamespace(**runpy.run_path(SCRIPT, run_name="rerun_states"))


class RunOrder(unittest.TestCase):
    def test_interleaved_order_is_the_tools_for_the_seed(self):
        tool = load_tool()
        # PCG32's demonstration values, and the tool's own sweepOrder(99, s, 3, 3).
        g = tool.Pcg32(42, 54)
        self.assertEqual([g.next() for _ in range(3)], [0xa15c02b7, 0x7b47f409, 0xba1d3330])
        self.assertEqual(tool.sweep_order(99, 0, 3),
                         [(0, 0), (0, 2), (1, 0), (2, 1), (1, 1), (1, 2), (2, 0), (2, 2), (0, 1)])
        self.assertEqual(tool.sweep_order(99, 1, 3),
                         [(1, 0), (2, 0), (0, 2), (2, 2), (1, 1), (2, 1), (0, 0), (0, 1), (1, 2)])
        # The record keeps each entry's reruns on their own; ticks tell the place.
        order = tool.sweep_order(99, 0, 3) + tool.sweep_order(99, 1, 3)
        entries = [{"reruns": []} for _ in range(3)]
        for place, (e, s) in enumerate(order):
            entries[e]["reruns"].append([place // 9, s + 1, 1000 + place])
        del entries[2]["reruns"][-1]  # failed in its last rerun: the rest keeps its place
        rebuilt = tool.ordered_reruns({"schedule": "interleaved", "seed": 99, "sweeps": 2, "entries": entries})
        last = max(p for p, (e, _) in enumerate(order) if e == 2)
        self.assertEqual([t for *_, t in rebuilt], [1000 + p for p in range(len(order)) if p != last])

    def test_rounds_order_walks_the_entries_backwards_five_reruns_at_a_time(self):
        tool = load_tool()
        entries = [{"reruns": [[k, s, 100 * e + 10 * s + k] for s in (1, 2, 3) for k in range(5)]}
                   for e in range(2)]
        rebuilt = tool.ordered_reruns({"schedule": "rounds", "sweeps": 5, "entries": entries})
        self.assertEqual([(e, s) for e, s, _, _ in rebuilt[:6]], [(1, 0)] * 5 + [(1, 1)])
        self.assertEqual(rebuilt[15][:2], (0, 0))


class Shares(unittest.TestCase):
    def test_a_rerun_is_slow_above_the_limit_and_counted_by_what_ran_before(self):
        tool = load_tool()
        # One entry, rounds: each sub-benchmark's first rerun 1.2 times its fastest.
        ticks = [120, 100, 100, 101, 100]
        entries = [{"reruns": [[k, s, t] for s in (1, 2, 3) for k, t in enumerate(ticks)]}]
        out = io.StringIO()
        slow = tool.analyse({"schedule": "rounds", "sweeps": 5, "entries": entries}, 1.1, out)
        self.assertEqual(sum(slow), 3)
        text = out.getvalue()
        self.assertIn("slow (> 1.1 x the pair's fastest):  20.0 % of 15", text)
        self.assertIn("after the same pair                                0.0 % of 12", text)
        self.assertIn("after another sub-benchmark of the same entry    100.0 % of 2", text)
        self.assertIn("first rerun of a round's five: 100.0 % of 3; the other four:   0.0 % of 12", text)


if __name__ == "__main__":
    unittest.main()
