package jp.quenlor.Plovantis;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

// What the doubles were called with, one record per call: the method name and its arguments,
// separated by U+001F. The native test drains it as UTF-8 bytes.
final class CallLog {
    private static final List<String> calls = new ArrayList<>();

    private CallLog() {}

    static synchronized void record(String method, Object... args) {
        StringBuilder b = new StringBuilder(method);
        for (Object a : args) {
            b.append('\u001f').append(a);
        }
        calls.add(b.toString());
    }

    static synchronized byte[] drain() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined.getBytes(StandardCharsets.UTF_8);
    }
}
