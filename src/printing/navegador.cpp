/*
 * Decides from `endereco` alone how to show it: an existing file is read into a viewer window, and
 * anything else must be an http or https address, which goes to the opener. The file test comes
 * first, so an existing path is not parsed as an address. The save dialog, the viewer's display
 * and the browser are reached through functions set in the constructor, and what mostra() refuses
 * leaves as std::runtime_error.
 */
#include "printing/navegador.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <stdexcept>

#include "common/arquivos_processos.h"
#include "common/mensagens.h"

namespace zx::printing {

Tfrmnavegador::Tfrmnavegador(Abridor abridor) : abridor_(std::move(abridor)) {
    if (!abridor_) {
        abridor_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    }
    perguntaDestino = [](QWidget* pai, const QString& nome) {
        return QFileDialog::getSaveFileName(pai, QString(), nome);
    };
    exibeJanela = [](QDialog& janela) {
        janela.setWindowState(Qt::WindowMaximized);
        janela.exec();
    };
}

// A folder or an empty address answers false. The path is tested untrimmed, just as mostra() and
// salva_arquivo() use it.
bool Tfrmnavegador::podeSalvar() const {
    return !endereco.isEmpty() && QFileInfo(endereco).isFile();
}

void Tfrmnavegador::salva_arquivo(QWidget* pai) {
    const QString destino = perguntaDestino(pai, QFileInfo(endereco).fileName());
    if (destino.isEmpty()) {
        return;
    }
    // The file may have gone while the save dialog was open, so it is looked for again before the
    // copy.
    if (!QFileInfo(endereco).isFile()) {
        mostra_mensagem(QStringLiteral("Arquivo não encontrado!"));
        return;
    }
    try {
        // The save dialog's answer is a file name even without an extension.
        copia_arquivo_para(endereco, destino);
    } catch (const std::runtime_error&) {
        // A failed copy is not reported: the user sees no file where it was asked for.
    }
}

void Tfrmnavegador::mostra() {
    // Trimmed for the address and the messages only; a file is opened under the text as given.
    const QString texto = endereco.trimmed();
    if (podeSalvar()) {
        QFile arquivo(endereco);
        if (!arquivo.open(QIODevice::ReadOnly)) {
            throw std::runtime_error(
                QStringLiteral("Não foi possível abrir o endereço %1").arg(texto).toStdString());
        }
        QDialog janela;
        janela.setObjectName(QStringLiteral("frmnavegador"));
        janela.setWindowTitle(endereco);
        janela.resize(928, 526);
        auto* navegador = new QPlainTextEdit(&janela);
        navegador->setObjectName(QStringLiteral("navegador"));
        navegador->setReadOnly(true);
        // The bytes are read as UTF-8 for display only: saving copies the file itself, not this
        // text.
        navegador->setPlainText(QString::fromUtf8(arquivo.readAll()));
        auto* painel = new QWidget(&janela);
        painel->setObjectName(QStringLiteral("pnbotoes"));
        painel->setFixedHeight(39);
        auto* salvar = new QPushButton(QStringLiteral("Salvar arquivo no computador"), painel);
        salvar->setObjectName(QStringLiteral("btnsalvar_arquivo"));
        salvar->setFixedWidth(176);
        auto* linha = new QHBoxLayout(painel);
        linha->addStretch();
        linha->addWidget(salvar);
        linha->addStretch();
        auto* coluna = new QVBoxLayout(&janela);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->addWidget(navegador);
        coluna->addWidget(painel);
        // Both captures are borrowed: the window is local to this block, so a replaced exibeJanela
        // has to be done with it before returning.
        QObject::connect(salvar, &QPushButton::clicked, &janela,
                         [this, &janela] { salva_arquivo(&janela); });
        exibeJanela(janela);
        return;
    }
    QUrl url(texto, QUrl::TolerantMode);  // NFC-e addresses carry "|"
    const QString esquema = url.scheme().toLower();
    // Only web pages: another scheme could start a program or read a local resource.
    if (!url.isValid() ||
        (esquema != QLatin1String("http") && esquema != QLatin1String("https")) ||
        url.host().isEmpty()) {
        throw std::runtime_error(QStringLiteral("Endereço inválido: %1").arg(texto).toStdString());
    }
    // The opener's false becomes an exception, so a plain return means that the address was handed
    // over.
    if (!abridor_(url)) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível abrir o endereço %1").arg(texto).toStdString());
    }
}

void abre_navegador(const QString& endereco) {
    Tfrmnavegador janela;
    janela.endereco = endereco;
    janela.mostra();
}

}  // namespace zx::printing
