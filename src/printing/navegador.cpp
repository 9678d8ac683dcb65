#include "printing/navegador.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <stdexcept>

namespace zx::printing {

Tfrmnavegador::Tfrmnavegador(Abridor abridor) : abridor_(std::move(abridor)) {
    if (!abridor_) {
        abridor_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    }
}

bool Tfrmnavegador::podeSalvar() const {
    return !endereco.isEmpty() && QFileInfo(endereco).isFile();
}

void Tfrmnavegador::mostra() {
    const QString texto = endereco.trimmed();
    QUrl url;
    if (podeSalvar()) {
        url = QUrl::fromLocalFile(QFileInfo(endereco).absoluteFilePath());
    } else {
        url = QUrl(texto, QUrl::TolerantMode);  // NFC-e addresses carry "|"
        const QString esquema = url.scheme().toLower();
        // Only web pages: another scheme could start a program or read a local resource.
        if (!url.isValid() ||
            (esquema != QLatin1String("http") && esquema != QLatin1String("https")) ||
            url.host().isEmpty()) {
            throw std::runtime_error(
                QStringLiteral("Endereço inválido: %1").arg(texto).toStdString());
        }
    }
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
