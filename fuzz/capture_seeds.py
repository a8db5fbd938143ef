#!/usr/bin/env python3
"""Writes the seed corpora of the reader fuzzers under fuzz/seeds/ from what the development
service really answers. Run it again after the service's answers change:

    fuzz/capture_seeds.py build/release/devserver/kinelo-devserver

The service runs with the fuzzers' key (fuzz_support.h), so that the addresses in the seeds
decrypt inside the fuzzers. A seed that starts with a choice byte takes it from the table of its
fuzzer; the tables below name the same choices in the same order.
"""

import json
import pathlib
import shutil
import subprocess
import sys
import tempfile
import urllib.parse
import urllib.request

SEED_KEY = "kinelo-fuzz-seeds-shared-key-32b"
VERSION = "1.0.0"
SEEDS = pathlib.Path(__file__).resolve().parent / "seeds"

# catalogue_json_fuzzer.cpp: kReaders
CATALOGUE = {name: index for index, name in enumerate(
    ["film", "films", "categories", "banners", "series_news", "startup", "full_information",
     "requests", "request", "comment"])}
# envelope_fuzzer.cpp: requestPaths()
ENVELOPE = {name: index for index, name in enumerate(
    ["basic_data", "explore", "getList", "search", "full_information", "sendComment",
     "submit_report", "info_request_movie", "sub_requestMovie", "deleteComment",
     "setActiveNotify", "getUsername", "getDrovaneInfo"])}
# drovane_json_fuzzer.cpp: search as JSON, details as JSON, then both as text
DROVANE = {"search": 0, "details": 1, "search_text": 2, "details_text": 3}
# server_text_fuzzer.cpp: a length byte that gives the 32-byte key
KEY_OF_32_BYTES = b"\x01" + SEED_KEY.encode()


class Service:
    def __init__(self, program):
        self.folder = tempfile.mkdtemp()
        key_file = pathlib.Path(self.folder) / "shared.key"
        key_file.write_text(SEED_KEY)
        token_file = pathlib.Path(self.folder) / "admin.token"
        self.process = subprocess.Popen(
            [program, "--port", "0", "--key-file", str(key_file), "--admin-token-file", str(token_file)],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.base = self.process.stdout.readline().strip().removesuffix("/discovery.txt")
        self.token = token_file.read_text().strip()

    def close(self):
        self.process.terminate()
        self.process.wait()
        shutil.rmtree(self.folder)

    def get(self, path, headers=None):
        request = urllib.request.Request(self.base + path, headers=headers or {})
        try:
            with urllib.request.urlopen(request) as reply:
                return reply.read()
        except urllib.error.HTTPError as error:
            return error.read()

    def post(self, path, body, headers=None):
        request = urllib.request.Request(self.base + path, data=json.dumps(body).encode(),
                                         headers={"Content-Type": "application/json", **(headers or {})})
        with urllib.request.urlopen(request) as reply:
            return reply.read()

    def admin(self, path, body):
        return self.post(path, body, {"X-Admin-Token": self.token})


def query(path, **fields):
    return path + "?" + urllib.parse.urlencode(fields)


# Lists keep their first elements only: long seeds make every run of a fuzzer slower.
def shortened(value, elements=3):
    if isinstance(value, list):
        return [shortened(element) for element in value[:elements]]
    if isinstance(value, dict):
        return {key: shortened(element) for key, element in value.items()}
    return value


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode()


def write(target, name, data):
    folder = SEEDS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def capture_api(service):
    """Every endpoint's answer; returns the decoded answers the other corpora are cut from."""
    answers = {}

    def envelope(name, body, seed_name=None):
        answer = json.loads(body)
        write("envelope", seed_name or name, bytes([ENVELOPE[name]]) + compact(shortened(answer)))
        return answer

    answers["basic_data"] = envelope("basic_data", service.get(query("/api/basic_data", version=VERSION)))
    envelope("basic_data", service.get("/api/basic_data"), "basic_data_update_asked")
    envelope("explore", service.get(query("/api/explore", page=1, cat_id=1, version=VERSION)))
    envelope("getList", service.get(query("/api/getList", version=VERSION, page=1)))
    envelope("search", service.get(query("/api/search", text="a", version=VERSION)))
    films = answers["basic_data"]["result"]["movies"]
    for film in (next(f for f in films if not f["is_serial"]), next(f for f in films if f["is_serial"])):
        kind = "series" if film["is_serial"] else "film"
        answers["full_" + kind] = envelope(
            "full_information",
            service.get(query(f"/api/get_full_information/{film['id']}", version=VERSION, TelegramUsername="fuzz")),
            "full_information_" + kind)
    answers["comment"] = envelope("sendComment", service.post(
        query("/api/sendComment", version=VERSION),
        {"version": VERSION, "username": "fuzz", "text": "خیلی خوب بود", "movie_id": films[0]["id"]}))
    envelope("submit_report", service.post(
        query("/api/submit_report", version=VERSION),
        {"version": VERSION, "username": "fuzz", "movie_id": films[0]["id"], "link": "x", "text": "خراب"}))
    answers["request"] = envelope("sub_requestMovie", service.post(
        query("/api/sub_requestMovie", version=VERSION),
        {"version": VERSION, "username": "fuzz", "movie_name": films[0]["name_fa"]}))
    service.admin("/admin/review_requests", {})
    answers["requests"] = envelope("info_request_movie", service.get(
        query("/api/info_request_movie", version=VERSION, ids=answers["request"]["result"]["id"])))
    envelope("deleteComment", service.get(query("/api/deleteComment", version=VERSION, id="AAAA")))
    envelope("setActiveNotify", service.get(query("/api/setActiveNotify", version=VERSION, username="fuzz",
                                                  is_active="true")))
    service.admin("/admin/bot_code", {"code": "im-FUZZ", "username": "fuzz", "member": True})
    answers["username"] = envelope("getUsername", service.get(query("/api/getUsername", version=VERSION, code_vrf="im-FUZZ")))
    envelope("getDrovaneInfo", service.get(query("/api/getDrovaneInfo", version=VERSION, username="fuzz")))
    return answers


def capture_catalogue(answers):
    startup = answers["basic_data"]["result"]
    seeds = {
        "startup": startup,
        "films": startup["movies"],
        "film": startup["movies"][0],
        "categories": startup["cat"],
        "banners": startup["ads"],
        "series_news": startup["notification_serial"],
        "full_information_film": answers["full_film"]["result"],
        "full_information_series": answers["full_series"]["result"],
        "comment": answers["comment"]["result"],
        "request": answers["request"]["result"],
        "requests": answers["requests"]["result"],
    }
    for name, value in seeds.items():
        reader = "full_information" if name.startswith("full_information") else name
        write("catalogue_json", name, bytes([CATALOGUE[reader]]) + compact(shortened(value)))


def capture_server_texts(service, answers):
    startup = answers["basic_data"]["result"]
    texts = {
        "discovery": service.get("/discovery.txt").decode(),
        "git_url": startup["config"]["git_url"],
        "film_address": startup["movies"][0]["server_address"],
        "linked_username": answers["username"]["result"],
    }
    for name, text in texts.items():
        write("server_text", name, KEY_OF_32_BYTES + text.encode())


def file_paths(answers):
    film_parts = answers["full_film"]["result"]["links"]
    series_parts = [part for season in answers["full_series"]["result"]["links"] for part in season["parts"]]
    return [(part.get("file"), part.get("subtitle")) for part in film_parts + series_parts]


def capture_files(service, answers):
    subtitles = 0
    for index, (file, subtitle) in enumerate(file_paths(answers)):
        for kind, path in (("file", file), ("subtitle", subtitle)):
            if path:
                write("download_name", f"{kind}_{index}", b"\x00" + path.encode())
        if subtitle and subtitles < 3:
            write("subtitle", f"subtitle_{index}.srt", service.get("/files/" + subtitle))
            subtitles += 1


def capture_drovane(service):
    hits = service.get(query("/drovane/search", q=""))
    write("drovane_json", "search", bytes([DROVANE["search"]]) + hits)
    write("drovane_json", "search_text", bytes([DROVANE["search_text"]]) + hits)
    # The first film and the first series among the hits.
    kinds = {}
    for hit in json.loads(hits):
        details = service.post(query("/drovane/info", id=hit["videos_id"]), {})
        kinds.setdefault("film" if json.loads(details)["detiles"][0]["is_movie"] == "1" else "series", details)
    for kind, details in kinds.items():
        write("drovane_json", "details_" + kind, bytes([DROVANE["details"]]) + details)
        write("drovane_json", "details_text_" + kind, bytes([DROVANE["details_text"]]) + details)


def main():
    service = Service(sys.argv[1])
    try:
        shutil.rmtree(SEEDS, ignore_errors=True)
        answers = capture_api(service)
        capture_catalogue(answers)
        capture_server_texts(service, answers)
        capture_files(service, answers)
        capture_drovane(service)
    finally:
        service.close()


if __name__ == "__main__":
    main()
