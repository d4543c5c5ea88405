// The game's activity: SDL's activity running the native library "breachline" (the top-level
// CMakeLists.txt builds it for Android), and the system's share chooser the engine's platform layer
// calls through JNI. Depends on SDL2's Java sources (org.libsdl.app).
package com.breachline.game;

import android.content.Intent;

import org.libsdl.app.SDLActivity;

public class BreachlineActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "breachline"};
    }

    /** Called from the game's thread: opens the share chooser with a plain text on the UI thread. */
    public void shareText(final String text) {
        runOnUiThread(() -> {
            Intent send = new Intent(Intent.ACTION_SEND);
            send.setType("text/plain");
            send.putExtra(Intent.EXTRA_TEXT, text);
            startActivity(Intent.createChooser(send, null));
        });
    }
}
