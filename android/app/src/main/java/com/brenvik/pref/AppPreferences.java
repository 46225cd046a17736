// The native plug-in's own preferences (apart from the game's store): typed values in the
// app's private SharedPreferences. Writes are seen by reads at once and reach the disk with
// apply().
package com.brenvik.pref;

import android.app.Activity;
import android.content.Context;
import android.content.SharedPreferences;
import java.util.HashMap;
import java.util.Map;

public final class AppPreferences {
    private static final String STORE = "brenvik.prefs";
    private static AppPreferences instance;

    private final SharedPreferences prefs;
    /** Writes not yet applied: a value, or REMOVED. */
    private final Map<String, Object> pending = new HashMap<>();
    private boolean clearPending;
    private static final Object REMOVED = new Object();

    private AppPreferences(Context context) {
        prefs = context.getSharedPreferences(STORE, Context.MODE_PRIVATE);
    }

    public static synchronized AppPreferences getInstance(Activity activity) {
        if (instance == null) {
            if (activity == null) {
                throw new IllegalArgumentException("getInstance needs the current activity");
            }
            instance = new AppPreferences(activity.getApplicationContext());
        }
        return instance;
    }

    public synchronized String getString(String key, String value) {
        Object v = read(key);
        return v instanceof String ? (String) v : value;
    }

    public synchronized int getInt(String key, int value) {
        Object v = read(key);
        return v instanceof Integer ? (Integer) v : value;
    }

    public synchronized float getFloat(String key, float value) {
        Object v = read(key);
        return v instanceof Float ? (Float) v : value;
    }

    public synchronized boolean contains(String key) {
        return read(key) != null;
    }

    public synchronized void remove(String key) {
        pending.put(key, REMOVED);
    }

    public synchronized void clear() {
        pending.clear();
        clearPending = true;
    }

    public synchronized void putString(String key, String value) {
        pending.put(key, value);
    }

    public synchronized void putInt(String key, int value) {
        pending.put(key, value);
    }

    public synchronized void putFloat(String key, float value) {
        pending.put(key, value);
    }

    /** Writes the pending changes in one edit, in the background. */
    public synchronized void apply() {
        SharedPreferences.Editor edit = prefs.edit();
        if (clearPending) {
            edit.clear();
        }
        for (Map.Entry<String, Object> e : pending.entrySet()) {
            Object v = e.getValue();
            if (v == REMOVED) {
                edit.remove(e.getKey());
            } else if (v instanceof String) {
                edit.putString(e.getKey(), (String) v);
            } else if (v instanceof Integer) {
                edit.putInt(e.getKey(), (Integer) v);
            } else if (v instanceof Float) {
                edit.putFloat(e.getKey(), (Float) v);
            }
        }
        edit.apply();
        pending.clear();
        clearPending = false;
    }

    /** The value as the game sees it: pending first, then what was applied; null: none. */
    private Object read(String key) {
        if (pending.containsKey(key)) {
            Object v = pending.get(key);
            return v == REMOVED ? null : v;
        }
        if (clearPending) {
            return null;
        }
        return prefs.getAll().get(key);
    }
}
