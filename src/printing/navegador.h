#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QUrl;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace zx::printing {

// Shows a web address in the desktop's browser, or a local file (a document's XML) in the
// program's viewer, from which "Salvar arquivo no computador" copies it elsewhere. Only http
// and https addresses and existing files are shown: anything else (other schemes, missing
// files) is refused with the system's message.
class Tfrmnavegador {
public:
    using Abridor = std::function<bool(const QUrl&)>;
    // The opener of web addresses defaults to the desktop's (QDesktopServices).
    explicit Tfrmnavegador(Abridor abridor = {});

    QString endereco;

    // Throws std::runtime_error with the message when the address is refused or the desktop
    // cannot open it. A file opens in the viewer window, modal.
    void mostra();
    // Whether "Salvar arquivo no computador" applies: the address names an existing file.
    bool podeSalvar() const;
    // "Salvar arquivo no computador": asks where, proposing the file's own name, and copies
    // the file there (overwriting); "Arquivo não encontrado!" when it is gone by then.
    void salva_arquivo(QWidget* pai = nullptr);

    // Where the user's answers come from; tests replace them so that nothing modal waits.
    // The destination chosen for the proposed name, empty when cancelled.
    std::function<QString(QWidget*, const QString&)> perguntaDestino;
    // Shows the viewer window (modal in the program).
    std::function<void(QDialog&)> exibeJanela;

private:
    Abridor abridor_;
};

void abre_navegador(const QString& endereco);

}  // namespace zx::printing
