package com.veltaworks.wrapper;

import java.util.ArrayList;
import java.util.List;

/** What the host classes were asked, in order, with the thread that asked. */
public final class HostRecord {
    /** One call: "Class.method" or "Class.method(argument)", and its thread. */
    public static final class Call {
        public final String what;
        public final Thread thread;

        Call(String what, Thread thread) {
            this.what = what;
            this.thread = thread;
        }

        @Override
        public String toString() {
            return what + " on " + thread.getName();
        }
    }

    private static final List<Call> calls = new ArrayList<>();

    private HostRecord() {}

    static synchronized void add(String what) {
        calls.add(new Call(what, Thread.currentThread()));
    }

    /** Every call so far, oldest first. */
    public static synchronized List<Call> calls() {
        return new ArrayList<>(calls);
    }

    /** The arguments of the calls to one method ("CreativeWrapper.logEvent"), oldest first. */
    public static synchronized List<String> argumentsOf(String method) {
        List<String> out = new ArrayList<>();
        for (Call c : calls) {
            if (c.what.startsWith(method + "(")) out.add(c.what.substring(method.length() + 1, c.what.length() - 1));
        }
        return out;
    }

    /** How many calls were made to one method ("CreativeWrapper.hideBanner"). */
    public static synchronized int count(String method) {
        int n = 0;
        for (Call c : calls) {
            if (c.what.equals(method) || c.what.startsWith(method + "(")) n++;
        }
        return n;
    }
}
