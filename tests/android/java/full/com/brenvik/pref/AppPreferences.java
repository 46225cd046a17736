// Stand-in of the plug-in's preferences with the game's signatures: a map that records every
// call; apply() is what would make the writes durable.
package com.brenvik.pref;

import android.app.Activity;
import com.rampdrive.test.Calls;
import java.util.HashMap;
import java.util.Map;

public class AppPreferences {
  private static AppPreferences instance;
  /** What survives the process: copied from the values on apply(). */
  private static Map<String, Object> applied = new HashMap<>();
  private final Map<String, Object> values = new HashMap<>(applied);

  public static AppPreferences getInstance(Activity activity) {
    Calls.record("AppPreferences.getInstance", activity);
    if ("AppPreferences".equals(Calls.noInstance)) {
      return null;
    }
    if (instance == null) {
      instance = new AppPreferences();
    }
    return instance;
  }

  /** As a new process would find it: only what was applied. */
  public static void restart() {
    instance = null;
  }

  /** Forgets everything, applied or not. */
  public static void wipe() {
    instance = null;
    applied = new HashMap<>();
  }

  public String getString(String key, String value) {
    Calls.record("getString", key, value);
    if ("java-text".equals(key)) {
      return "\u00c7a\u011f\u0131 \ud83d\ude97 \u0000end";
    }
    Object v = values.get(key);
    return v instanceof String ? (String) v : value;
  }

  public int getInt(String key, int value) {
    Calls.record("getInt", key, value);
    Object v = values.get(key);
    return v instanceof Integer ? (Integer) v : value;
  }

  public float getFloat(String key, float value) {
    Calls.record("getFloat", key, value);
    Object v = values.get(key);
    return v instanceof Float ? (Float) v : value;
  }

  public boolean contains(String key) {
    Calls.record("contains", key);
    return values.containsKey(key);
  }

  public void remove(String key) {
    Calls.record("remove", key);
    values.remove(key);
  }

  public void clear() {
    Calls.record("clear");
    values.clear();
  }

  public void putString(String key, String value) {
    Calls.record("putString", key, value);
    values.put(key, value);
  }

  public void putInt(String key, int value) {
    Calls.record("putInt", key, value);
    values.put(key, value);
  }

  public void putFloat(String key, float value) {
    Calls.record("putFloat", key, value);
    values.put(key, value);
  }

  public void apply() {
    Calls.record("apply");
    applied = new HashMap<>(values);
  }
}
