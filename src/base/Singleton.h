#pragma once

// Base of every process-wide service. Each deriving class T gets one instance,
// created on first use. The destructor clears the pointer, so an object deleted at
// shutdown would be created afresh by a later call.
template <class T>
class Singleton
{
public:
    virtual ~Singleton() { instance = nullptr; }

    static T* getInstance()
    {
        if (instance == nullptr)
            instance = new T();
        return instance;
    }

    // The instance if it exists, without creating it.
    static T* getInstanceWithoutCreating() { return instance; }

private:
    static inline T* instance = nullptr;
};
