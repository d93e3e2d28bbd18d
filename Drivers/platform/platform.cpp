// The platform layer: adapters that stand in for the host system's services
// (store, folders, print queues, dialogs). Each adapter lives in its own
// subfolder behind a small interface.
