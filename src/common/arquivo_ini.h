#pragma once
// The workstation's start-up file in the usual Windows INI syntax: [Section], Key=Value,
// keys and sections compared without regard to case. Backslashes in values are kept as typed
// (server folders like \\SERVIDOR\Dados), which is why this is not QSettings.

#include <QString>
#include <QStringList>

namespace zx {

class ArquivoIni {
public:
    // An absent or unreadable file reads as empty.
    explicit ArquivoIni(QString caminho);

    bool existe() const;
    bool tem_secao(const QString& secao) const { return procura_secao(secao) >= 0; }
    // The value of a key; `padrao` when the key is absent.
    QString le(const QString& secao, const QString& chave, const QString& padrao = {}) const;
    // Replaces the key's value in place, or adds the key (and the section) at the end of
    // the section. Throws std::runtime_error when the file cannot be written.
    void grava(const QString& secao, const QString& chave, const QString& valor);

private:
    int procura_secao(const QString& secao) const;
    int fim_secao(int inicio) const;
    int procura_chave(int inicio, int fim, const QString& chave) const;

    QString caminho_;
    QStringList linhas_;
    bool existe_ = false;
};

}  // namespace zx
