package org.wandlight.test;

/**
 * A plug-in class that keeps only part of the contract: no native sendMessage, an instance
 * method where a static one belongs, and a call whose parameter is of the wrong type.
 */
public final class BrokenPlugin {
    static int banners;

    public static void ShowBanner() { banners++; }
    public static void ShowNewGame(int storeId) {}
    public void RateUs() {}

    static int banners() { return banners; }
}
