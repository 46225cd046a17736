// Parses the APK's Java sources and the test's stand-ins (syntax only: the phone's classes are
// not on this machine) and checks that both declare the same public methods and fields, with
// the same parameter and result types, for each class the native code reaches by name.
// Usage: java JavaSignatures.java <real sources...> -- <stand-in sources...>
// Methods only the stand-ins have (their test switches) are listed in STAND_IN_ONLY.

import com.sun.source.tree.ClassTree;
import com.sun.source.tree.CompilationUnitTree;
import com.sun.source.tree.MethodTree;
import com.sun.source.tree.Tree;
import com.sun.source.tree.VariableTree;
import com.sun.source.util.JavacTask;
import java.io.File;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;
import java.util.TreeSet;
import javax.lang.model.element.Modifier;
import javax.tools.Diagnostic;
import javax.tools.DiagnosticCollector;
import javax.tools.JavaCompiler;
import javax.tools.JavaFileObject;
import javax.tools.StandardJavaFileManager;
import javax.tools.ToolProvider;

public class JavaSignatures {
  static final Set<String> STAND_IN_ONLY = Set.of(
      "com.brenvik.pref.AppPreferences.restart()->void static",
      "com.brenvik.pref.AppPreferences.wipe()->void static",
      "com.rampdrive.game.GameActivity.<init>(String)");

  public static void main(String[] args) throws Exception {
    List<String> real = new ArrayList<>();
    List<String> standIns = new ArrayList<>();
    List<String> into = real;
    for (String a : args) {
      if (a.equals("--")) {
        into = standIns;
      } else {
        into.add(a);
      }
    }
    Map<String, Set<String>> realApi = declared(real);
    Map<String, Set<String>> standInApi = declared(standIns);
    if (realApi == null || standInApi == null) {
      System.exit(1);
    }
    int problems = 0;
    for (String type : standInApi.keySet()) {
      if (!realApi.containsKey(type)) {
        continue;  // a stand-in of the platform (android.app.Activity) or the test's recorder
      }
      Set<String> have = realApi.get(type);
      for (String member : standInApi.get(type)) {
        if (!have.contains(member) && !STAND_IN_ONLY.contains(member)) {
          System.out.println("only in the stand-in: " + member);
          problems++;
        }
      }
      // The plug-in classes must match whole; of the activity, what the stand-in declares.
      if (type.startsWith("com.brenvik.")) {
        for (String member : have) {
          if (!standInApi.get(type).contains(member)) {
            System.out.println("only in the APK's source: " + member);
            problems++;
          }
        }
      }
    }
    for (String needed : List.of("com.brenvik.AppInitializer", "com.brenvik.pref.AppPreferences",
             "com.rampdrive.game.GameActivity")) {
      if (!realApi.containsKey(needed) || !standInApi.containsKey(needed)) {
        System.out.println("missing class " + needed);
        problems++;
      }
    }
    System.out.println(problems == 0 ? "signatures agree" : problems + " differences");
    System.exit(problems == 0 ? 0 : 1);
  }

  // Public members of each top-level public class: "pkg.Class.name(T1,T2)->R" and
  // "pkg.Class.field:T"; null on a syntax error.
  static Map<String, Set<String>> declared(List<String> files) throws Exception {
    JavaCompiler compiler = ToolProvider.getSystemJavaCompiler();
    DiagnosticCollector<JavaFileObject> diagnostics = new DiagnosticCollector<>();
    StandardJavaFileManager fm = compiler.getStandardFileManager(diagnostics, null, null);
    List<File> sources = new ArrayList<>();
    for (String f : files) {
      sources.add(new File(f));
    }
    JavacTask task = (JavacTask) compiler.getTask(null, fm, diagnostics, List.of("-source", "8"),
        null, fm.getJavaFileObjectsFromFiles(sources));
    Map<String, Set<String>> out = new TreeMap<>();
    for (CompilationUnitTree unit : task.parse()) {
      String pkg = unit.getPackageName() == null ? "" : unit.getPackageName().toString() + ".";
      for (Tree t : unit.getTypeDecls()) {
        if (!(t instanceof ClassTree)) {
          continue;
        }
        ClassTree c = (ClassTree) t;
        String type = pkg + c.getSimpleName();
        Set<String> members = out.computeIfAbsent(type, k -> new TreeSet<>());
        for (Tree m : c.getMembers()) {
          if (m instanceof MethodTree) {
            MethodTree method = (MethodTree) m;
            if (!method.getModifiers().getFlags().contains(Modifier.PUBLIC)) {
              continue;
            }
            List<String> params = new ArrayList<>();
            for (VariableTree p : method.getParameters()) {
              params.add(p.getType().toString());
            }
            String result = method.getReturnType() == null ? "" : "->" + method.getReturnType();
            boolean isStatic = method.getModifiers().getFlags().contains(Modifier.STATIC);
            String name = method.getName().toString();
            members.add(type + "." + name + "(" + String.join(",", params) + ")"
                + (name.equals("<init>") ? "" : result + (isStatic ? " static" : "")));
          } else if (m instanceof VariableTree) {
            VariableTree field = (VariableTree) m;
            if (field.getModifiers().getFlags().contains(Modifier.PUBLIC)) {
              members.add(type + "." + field.getName() + ":" + field.getType());
            }
          }
        }
      }
    }
    boolean failed = false;
    for (Diagnostic<? extends JavaFileObject> d : diagnostics.getDiagnostics()) {
      if (d.getKind() == Diagnostic.Kind.ERROR) {
        System.out.println(d);
        failed = true;
      }
    }
    return failed ? null : out;
  }
}
