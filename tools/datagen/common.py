"""Paths and the data stamp shared by the generators."""
import datetime
import os

import tzsource

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "data")
HORIZON_YEAR = 2100  # rules are reproduced up to 1 January of this year


def stamp():
    """The moment the installed time-zone database was built (UTC), so output is repeatable."""
    mtime = os.path.getmtime(os.path.join(tzsource.ZONEINFO, "tzdata.zi"))
    return datetime.datetime.fromtimestamp(int(mtime), datetime.timezone.utc)


def stamp_key():
    return stamp().strftime("%Y%m%d%H%M%S")


def signature_text():
    return "tzdata " + tzsource.version()
