package org.wandlight.test;

/** A plug-in class whose set-up fails when it is first used. */
public final class UnreadyPlugin {
    static {
        if (Boolean.parseBoolean("true")) {
            throw new IllegalStateException("no ad network configured");
        }
    }

    static native void sendMessage(String method, String argument);

    public static void ShowBanner() {}
}
