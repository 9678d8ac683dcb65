#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace zx::fiscal {

// Owning list of one repeated group of a fiscal document; items keep their address while the
// list lives. The CT-e and the MDF-e models build their lists on it.
template <class T>
class TColecaoDFe {
public:
    T& AdicionaNovo() {
        itens_.push_back(std::make_unique<T>());
        return *itens_.back();
    }
    T& ObtemItem(size_t i) { return *itens_.at(i); }
    const T& ObtemItem(size_t i) const { return *itens_.at(i); }
    T& operator[](size_t i) { return *itens_[i]; }
    const T& operator[](size_t i) const { return *itens_[i]; }
    size_t Count() const { return itens_.size(); }
    bool empty() const { return itens_.empty(); }
    void Clear() { itens_.clear(); }
    void Delete(size_t i) { itens_.erase(itens_.begin() + static_cast<std::ptrdiff_t>(i)); }

    struct Iterador {
        typename std::vector<std::unique_ptr<T>>::const_iterator it;
        T& operator*() const { return **it; }
        Iterador& operator++() {
            ++it;
            return *this;
        }
        bool operator!=(const Iterador& o) const { return it != o.it; }
    };
    Iterador begin() const { return {itens_.begin()}; }
    Iterador end() const { return {itens_.end()}; }

private:
    std::vector<std::unique_ptr<T>> itens_;
};

}  // namespace zx::fiscal
