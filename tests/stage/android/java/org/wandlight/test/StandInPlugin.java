package org.wandlight.test;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * Stands in for the game's Java plug-in on a desktop JVM. Every call of the plug-in contract
 * is recorded (with its argument and the thread it came on) and answered as the test asks:
 * with messages sent back through the native sendMessage, on the calling thread or on a
 * thread of the stand-in's own, or with an exception.
 */
public final class StandInPlugin {
    static native void sendMessage(String method, String argument);

    /** In an answer's argument: the argument of the call it answers. */
    static final String CALL_ARGUMENT = "$argument";

    private static final List<String> calls = new ArrayList<>();
    private static final List<String> callThreads = new ArrayList<>();
    private static final List<String> argumentUnits = new ArrayList<>();
    private static final Map<String, List<String[]>> answers = new ConcurrentHashMap<>();
    private static final List<Thread> senders = new ArrayList<>();
    private static volatile String refused = "";

    private StandInPlugin() {}

    // ---- The plug-in contract ----
    public static void ShowBanner() { called("ShowBanner", null); }
    public static void HideBanner() { called("HideBanner", null); }
    public static void showOpen() { called("showOpen", null); }
    public static void showOpenBack() { called("showOpenBack", null); }
    public static void ShowSplash() { called("ShowSplash", null); }
    public static void ShowAdmobInterstitial() { called("ShowAdmobInterstitial", null); }
    public static void ShowChartBoostInterstitial() { called("ShowChartBoostInterstitial", null); }
    public static void IsRewardVideoReady() { called("IsRewardVideoReady", null); }
    public static void ShowRewardVideo() { called("ShowRewardVideo", null); }
    public static void ShowNewGame(String storeLink) { called("ShowNewGame", storeLink); }
    public static void RateUs() { called("RateUs", null); }
    public static void ShowCommon() { called("ShowCommon", null); }
    public static void ShowExit() { called("ShowExit", null); }

    private static void called(String method, String argument) {
        synchronized (calls) {
            calls.add(argument == null ? method : method + "(" + argument + ")");
            callThreads.add(Thread.currentThread().getName());
            argumentUnits.add(units(argument));
        }
        if (method.equals(refused)) {
            throw new IllegalStateException("the stand-in refuses " + method);
        }
        List<String[]> list = answers.get(method);
        if (list == null) return;
        for (String[] a : list) {
            String text = CALL_ARGUMENT.equals(a[1]) ? argument : a[1];
            send(a[0], text, a[2] != null);
        }
    }

    /** The UTF-16 code units of a text in hex ("5546 5e97"), "null" for null. */
    private static String units(String text) {
        if (text == null) return "null";
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < text.length(); i++) {
            if (i > 0) b.append(' ');
            b.append(String.format("%04x", (int) text.charAt(i)));
        }
        return b.toString();
    }

    // ---- What the test drives ----
    static void reset() throws InterruptedException {
        awaitSenders();
        synchronized (calls) {
            calls.clear();
            callThreads.clear();
            argumentUnits.clear();
        }
        answers.clear();
        refused = "";
    }

    /** After `call`, send `method` with `argument`, on a thread of its own when asked. */
    static void answer(String call, String method, String argument, boolean ownThread) {
        answers.computeIfAbsent(call, k -> new ArrayList<>())
                .add(new String[] {method, argument, ownThread ? "own" : null});
    }

    /** `call` throws an IllegalStateException from now on. */
    static void refuse(String call) { refused = call; }

    static void send(String method, String argument, boolean ownThread) {
        if (!ownThread) {
            sendMessage(method, argument);
            return;
        }
        Thread t = new Thread(() -> sendMessage(method, argument), "stand-in sender");
        t.setDaemon(true);
        synchronized (senders) {
            senders.add(t);
        }
        t.start();
    }

    /** Returns once every message sent from the stand-in's own threads has been sent. */
    static void awaitSenders() throws InterruptedException {
        List<Thread> started;
        synchronized (senders) {
            started = new ArrayList<>(senders);
            senders.clear();
        }
        for (Thread t : started) t.join();
    }

    static String calls() {
        synchronized (calls) { return String.join("\n", calls); }
    }

    static String callThreads() {
        synchronized (calls) { return String.join("\n", callThreads); }
    }

    static String argumentUnits() {
        synchronized (calls) { return String.join("\n", argumentUnits); }
    }
}
