// What the activity uses of the Android API, declared only (bodies throw, as the SDK's own
// compile-time jar does), so the desktop's JDK can type-check the activity without the Android SDK.
package android.util;

public final class Log {
    public static int w(String tag, String msg) { throw new RuntimeException("stub"); }
}
