// The native plug-in's initializer: keeps the device statistics sent once per installation,
// follows the scenes the game reports, installs a crash handler that writes a report of an
// uncaught Java exception with the last scene, and answers the game's test requests.
package com.brenvik;

import android.app.Activity;
import android.content.Context;
import android.content.SharedPreferences;
import android.os.Handler;
import android.os.Looper;
import android.os.SystemClock;
import android.util.Log;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.io.PrintWriter;
import java.io.StringWriter;
import java.nio.charset.StandardCharsets;
import java.text.SimpleDateFormat;
import java.util.Date;
import java.util.Locale;
import java.util.TimeZone;
import org.json.JSONException;
import org.json.JSONObject;

public final class AppInitializer {
    private static final String TAG = "brenvik";
    private static final String STORE = "brenvik.statistics";
    private static final String KEY_STATISTICS = "statistics";
    private static final String CRASH_FOLDER = "crashes";

    private static AppInitializer instance;

    private final Context context;
    private volatile String lastScene = "";
    private volatile String lastLoadedLevel = "-1";
    private volatile String lastUnlockedLevels = "-1";
    private boolean handlerInstalled;

    private AppInitializer(Context context) {
        this.context = context;
    }

    /** The one initializer of the process, bound to the application (not the activity). */
    public static synchronized AppInitializer getInstance(Activity activity) {
        if (instance == null) {
            if (activity == null) {
                throw new IllegalArgumentException("getInstance needs the current activity");
            }
            instance = new AppInitializer(activity.getApplicationContext());
        }
        return instance;
    }

    /** The record of the game's statistics call, kept as JSON until GetStatistics asks. */
    public void SaveStatistics(String deviceUniqueIdentifier, String appId, int systemMemorySize,
            int processorCount, String processorType, int screenWidth, int screenHeight,
            float screenDpi, String graphicsDeviceName, String graphicsDeviceVendor,
            int graphicsMemorySize, int maxTextureSize) {
        JSONObject record = new JSONObject();
        try {
            record.put("deviceUniqueIdentifier", deviceUniqueIdentifier);
            record.put("appId", appId);
            record.put("systemMemorySize", systemMemorySize);
            record.put("processorCount", processorCount);
            record.put("processorType", processorType);
            record.put("screenWidth", screenWidth);
            record.put("screenHeight", screenHeight);
            record.put("screenDpi", (double) screenDpi);
            record.put("graphicsDeviceName", graphicsDeviceName);
            record.put("graphicsDeviceVendor", graphicsDeviceVendor);
            record.put("graphicsMemorySize", graphicsMemorySize);
            record.put("maxTextureSize", maxTextureSize);
            record.put("saved", utcNow());
        } catch (JSONException e) {
            Log.w(TAG, "SaveStatistics: " + e.getMessage());
            return;
        }
        store().edit().putString(KEY_STATISTICS, record.toString()).apply();
    }

    /** Remembers the scene for crash reports; the two levels are "-1" from this game. */
    public void CurrentLoadedScene(Activity activity, String scene, String loadedLevel,
            String unlockedLevels) {
        lastScene = scene != null ? scene : "";
        lastLoadedLevel = loadedLevel != null ? loadedLevel : "-1";
        lastUnlockedLevels = unlockedLevels != null ? unlockedLevels : "-1";
        Log.i(TAG, "scene " + lastScene);
    }

    /** Installs the handler once; later requests change nothing. */
    public synchronized void SetHandler(Activity activity) {
        if (handlerInstalled) {
            return;
        }
        handlerInstalled = true;
        final Thread.UncaughtExceptionHandler previous = Thread.getDefaultUncaughtExceptionHandler();
        Thread.setDefaultUncaughtExceptionHandler(new Thread.UncaughtExceptionHandler() {
            @Override
            public void uncaughtException(Thread thread, Throwable error) {
                try {
                    writeReport(thread, error);
                } catch (Throwable ignored) {
                    // The report must never hide the crash itself.
                }
                if (previous != null) {
                    previous.uncaughtException(thread, error);
                } else {
                    android.os.Process.killProcess(android.os.Process.myPid());
                    System.exit(10);
                }
            }
        });
        Log.i(TAG, "crash handler installed");
    }

    /** The saved statistics record as JSON text; "" before the first SaveStatistics. */
    public String GetStatistics() {
        return store().getString(KEY_STATISTICS, "");
    }

    // --- test requests: no part of the game sends them ---

    /** Blocks the UI thread for ten seconds: the system's "not responding" check. */
    public void TestSleep(Activity activity) {
        onUiThread(new Runnable() {
            @Override
            public void run() {
                SystemClock.sleep(10000);
            }
        });
    }

    public void InfiniteLoop(Activity activity) {
        onUiThread(new Runnable() {
            @Override
            public void run() {
                long spins = 0;
                while (spins >= 0) {
                    spins++;
                }
            }
        });
    }

    /** Two locks taken in opposite order by the UI thread and a worker. */
    public void DeadLock(Activity activity) {
        final Object first = new Object();
        final Object second = new Object();
        new Thread(new Runnable() {
            @Override
            public void run() {
                synchronized (second) {
                    SystemClock.sleep(200);
                    synchronized (first) {
                        Log.i(TAG, "DeadLock: not reached");
                    }
                }
            }
        }, "brenvik-deadlock").start();
        onUiThread(new Runnable() {
            @Override
            public void run() {
                synchronized (first) {
                    SystemClock.sleep(200);
                    synchronized (second) {
                        Log.i(TAG, "DeadLock: not reached");
                    }
                }
            }
        });
    }

    /** An uncaught exception on the UI thread: the handler's report, then the crash. */
    public void Crash(Activity activity) {
        onUiThread(new Runnable() {
            @Override
            public void run() {
                throw new IllegalStateException("deliberate crash requested by the game");
            }
        });
    }

    public void CrashCatch(Activity activity) {
        try {
            throw new IllegalStateException("deliberate error, caught");
        } catch (IllegalStateException e) {
            Log.i(TAG, "caught: " + e.getMessage());
        }
    }

    // --- inner workings ---

    private SharedPreferences store() {
        return context.getSharedPreferences(STORE, Context.MODE_PRIVATE);
    }

    private static void onUiThread(Runnable work) {
        new Handler(Looper.getMainLooper()).post(work);
    }

    private static String utcNow() {
        SimpleDateFormat format = new SimpleDateFormat("yyyy-MM-dd'T'HH:mm:ss'Z'", Locale.US);
        format.setTimeZone(TimeZone.getTimeZone("UTC"));
        return format.format(new Date());
    }

    /** files/crashes/java-crash-<UTC time>.txt, readable by this app only. */
    private void writeReport(Thread thread, Throwable error) throws IOException {
        File folder = new File(context.getFilesDir(), CRASH_FOLDER);
        if (!folder.isDirectory() && !folder.mkdirs()) {
            return;
        }
        String stamp = utcNow().replace(':', '-');
        File report = new File(folder, "java-crash-" + stamp + ".txt");
        StringWriter trace = new StringWriter();
        error.printStackTrace(new PrintWriter(trace));
        try (OutputStreamWriter out = new OutputStreamWriter(
                new FileOutputStream(report), StandardCharsets.UTF_8)) {
            out.write("Rampdrive crash report (Java)\n");
            out.write("time: " + utcNow() + "\n");
            out.write("thread: " + thread.getName() + "\n");
            out.write("scene: " + lastScene + " " + lastLoadedLevel + " " + lastUnlockedLevels
                    + "\n");
            out.write("exception:\n" + trace + "\n");
            out.write("statistics: " + GetStatistics() + "\n");
            out.write("end of report\n");
        }
    }
}
