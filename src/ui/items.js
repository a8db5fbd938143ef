.pragma library

// Whether item lies within ancestor.
function within(item, ancestor) {
    for (let inner = item; inner; inner = inner.parent) {
        if (inner === ancestor)
            return true;
    }
    return false;
}
