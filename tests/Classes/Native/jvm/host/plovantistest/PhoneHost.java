package plovantistest;

import java.io.File;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.List;

// The only class on the test VM's class path. It loads the app's classes the way a phone
// does: with a class loader of their own (the app's, not the system class loader), and the
// game's native library from the app's own class through System.load, so the VM binds the
// library to that loader, runs its JNI_OnLoad and finds its native methods by name.
public final class PhoneHost {
    private static ClassLoader app;

    private PhoneHost() {}

    private static URL[] urls(String paths) throws MalformedURLException {
        List<URL> list = new ArrayList<>();
        for (String p : paths.split(File.pathSeparator)) {
            if (!p.isEmpty()) {
                list.add(new File(p).toURI().toURL());
            }
        }
        return list.toArray(new URL[0]);
    }

    // Parent: the platform class loader (the JDK's own classes only), so nothing of the app
    // can come from the class path.
    private static ClassLoader isolated(String paths) throws MalformedURLException {
        return new URLClassLoader(urls(paths), ClassLoader.getPlatformClassLoader());
    }

    public static void start(String appClasses, String nativeLibrary) throws Exception {
        app = isolated(appClasses);
        Class<?> activity = Class.forName("jp.quenlor.Plovantis.Plovantis", true, app);
        activity.getMethod("loadNativeLibrary", String.class).invoke(null, nativeLibrary);
    }

    public static Class<?> appClass(String name) throws ClassNotFoundException {
        return Class.forName(name, true, app);
    }

    public static boolean systemLoaderSees(String name) {
        try {
            Class.forName(name, false, ClassLoader.getSystemClassLoader());
            return true;
        } catch (ClassNotFoundException e) {
            return false;
        }
    }

    public static boolean loadedByTheAppLoader(Class<?> c) {
        return c.getClassLoader() == app;
    }

    // The static methods a class declares, one "name signature" each (" native" appended for
    // native ones), signatures written as JNI writes them. classPaths: where the class and
    // what it needs are (a path list); empty: the app's loader. The class is not initialised.
    public static String[] staticMethods(String name, String classPaths) throws Exception {
        ClassLoader loader = classPaths.isEmpty() ? app : isolated(classPaths);
        Class<?> c = Class.forName(name, false, loader);
        List<String> out = new ArrayList<>();
        for (Method m : c.getDeclaredMethods()) {
            if (!Modifier.isStatic(m.getModifiers())) {
                continue;
            }
            StringBuilder b = new StringBuilder(m.getName()).append(' ').append('(');
            for (Class<?> p : m.getParameterTypes()) {
                b.append(descriptor(p));
            }
            b.append(')').append(descriptor(m.getReturnType()));
            if (Modifier.isNative(m.getModifiers())) {
                b.append(" native");
            }
            out.add(b.toString());
        }
        return out.toArray(new String[0]);
    }

    static String descriptor(Class<?> c) {
        if (c.isArray()) {
            return "[" + descriptor(c.getComponentType());
        }
        if (c == void.class) return "V";
        if (c == boolean.class) return "Z";
        if (c == byte.class) return "B";
        if (c == char.class) return "C";
        if (c == short.class) return "S";
        if (c == int.class) return "I";
        if (c == long.class) return "J";
        if (c == float.class) return "F";
        if (c == double.class) return "D";
        return "L" + c.getName().replace('.', '/') + ";";
    }
}
