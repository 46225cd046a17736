// What the stand-in plug-in classes were asked, one line a call: the method and its arguments
// separated by '|', strings written with \\uXXXX for everything outside printable ASCII, so the
// test sees exactly which UTF-16 units arrived.
package com.rampdrive.test;

import java.util.ArrayList;
import java.util.List;

public final class Calls {
  private static final List<String> lines = new ArrayList<>();
  /** The method that throws next (its name, or "getInstance"); null: none. */
  public static String throwIn;
  /** What getInstance returns null for ("AppInitializer" or "AppPreferences"); null: none. */
  public static String noInstance;

  private Calls() {}

  public static synchronized void record(String method, Object... args) {
    StringBuilder line = new StringBuilder(method);
    for (Object a : args) {
      line.append('|');
      if (a instanceof String) {
        line.append(escape((String) a));
      } else {
        line.append(a);
      }
    }
    lines.add(line.toString());
    if (method.equals(throwIn)) {
      throw new IllegalStateException("stand-in failure in " + method);
    }
  }

  public static String escape(String s) {
    StringBuilder out = new StringBuilder();
    for (int i = 0; i < s.length(); i++) {
      char c = s.charAt(i);
      if (c >= 0x20 && c < 0x7f && c != '\\') {
        out.append(c);
      } else {
        out.append(String.format("\\u%04x", (int) c));
      }
    }
    return out.toString();
  }

  /** The lines recorded since the last take, and forgets them. */
  public static synchronized String[] take() {
    String[] out = lines.toArray(new String[0]);
    lines.clear();
    return out;
  }
}
