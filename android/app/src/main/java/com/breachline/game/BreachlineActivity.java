// The game's activity: SDL's activity running the native library "breachline" (the top-level
// CMakeLists.txt builds it for Android), and the system's share chooser the engine's platform layer
// calls through JNI, with the shared image lent to the chosen app through the file provider.
// Depends on SDL2's Java sources (org.libsdl.app) and androidx.core (FileProvider).
package com.breachline.game;

import android.content.ClipData;
import android.content.Intent;
import android.net.Uri;
import android.util.Log;

import androidx.core.content.FileProvider;

import java.io.File;

import org.libsdl.app.SDLActivity;

public class BreachlineActivity extends SDLActivity {
    private static final String TAG = "Breachline";
    /** The provider's authority is the application id and this (the manifest's ${applicationId}.fileprovider). */
    static final String PROVIDER_AUTHORITY_SUFFIX = ".fileprovider";

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "breachline"};
    }

    /**
     * Called from the game's thread: opens the share chooser with the text, and the image at
     * `imagePath` when it lies in the provider's folder (empty: no image). An image refused, or one
     * the provider cannot name, is logged and left out, and the text is still shared; the result is
     * false then.
     */
    public boolean shareText(final String text, final String imagePath) {
        final Intent send = new Intent(Intent.ACTION_SEND);
        send.setType("text/plain");
        send.putExtra(Intent.EXTRA_TEXT, text);
        final boolean attached = imagePath == null || imagePath.isEmpty() || attachImage(send, imagePath);
        runOnUiThread(() -> startActivity(Intent.createChooser(send, null)));
        return attached;
    }

    /** Adds the image to `send` as the provider's content URI, readable by the chosen app; false when refused. */
    private boolean attachImage(Intent send, String imagePath) {
        final File file = SharedImages.accepted(new File(getFilesDir(), SharedImages.FOLDER), imagePath);
        if (file == null) {
            Log.w(TAG, "not attaching " + imagePath + ": not an image in the shared folder");
            return false;
        }
        final Uri uri;
        try {
            uri = FileProvider.getUriForFile(this, getPackageName() + PROVIDER_AUTHORITY_SUFFIX, file);
        } catch (IllegalArgumentException e) {
            Log.w(TAG, "not attaching " + imagePath + ": " + e.getMessage());
            return false;
        }
        send.setType(SharedImages.mimeType(file.getName()));
        send.putExtra(Intent.EXTRA_STREAM, uri);
        // The chooser passes the read grant (and shows its preview) through the clip data.
        send.setClipData(ClipData.newRawUri(null, uri));
        send.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
        return true;
    }
}
