#pragma once

#include <cstddef>
#include <cstdint>

class wxBitmap;

// Pictures that objects paint once and draw again until they change (a
// shape's shadow, a polygon's picture), kept for all objects together
// within one bound of bytes. Each owner keeps at most one picture, found by
// a key that names everything the picture was made from; the pictures drawn
// least recently are dropped first. Used from the window thread only.
class CKeptPictures
{
public:
    // All kept pictures together never take more.
    static constexpr size_t MaxBytes = 96 * 1024 * 1024;

    // The owner's picture when it was kept under this key, else null. A
    // picture found counts as drawn last.
    static const wxBitmap* Find(const void* owner, std::uint64_t key);
    // Keeps the picture as the owner's under the key, in place of what the
    // owner had, dropping the pictures drawn least recently until all fit.
    // A picture larger than the bound is not kept: null then, else the kept
    // picture.
    static const wxBitmap* Keep(const void* owner, std::uint64_t key, const wxBitmap& picture);
    // Drops the owner's picture (an object that changes or goes away).
    static void Forget(const void* owner);
    // Bytes and pictures kept now.
    static size_t GetKeptBytes();
    static size_t GetKeptCount();
    // The bytes a picture takes: four for each pixel.
    static size_t BytesOf(const wxBitmap& picture);
};
