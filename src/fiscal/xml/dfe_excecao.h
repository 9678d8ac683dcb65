#pragma once

#include <stdexcept>
#include <string>

namespace zx::fiscal {

// Error class of the fiscal-document units; the message is kept as given.
class EZxDFeException : public std::runtime_error {
public:
    explicit EZxDFeException(const std::string& mensagem) : std::runtime_error(mensagem) {}
    static EZxDFeException CreateSemConversao(const std::string& mensagem) {
        return EZxDFeException(mensagem);
    }
};

// Raised by the signing layer when a certificate does not allow its private key to be exported.
class EZxDFeExceptionNoPrivateKey : public EZxDFeException {
public:
    using EZxDFeException::EZxDFeException;
};

}  // namespace zx::fiscal
