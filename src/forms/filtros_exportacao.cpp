/*
 * Builds the tick-box filter rows of export windows and makes sure an export folder exists. A
 * row's fields sit in a container that the box shows or hides; the folder check either returns
 * with the folder in place or throws, so callers have no result to test.
 */
#include "forms/filtros_exportacao.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "platform/ui/abort.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace zx::forms {

QCheckBox* linha_filtro_exportacao(QGroupBox* caixa, QGridLayout* grade, int linha,
                                   const char* nome, const QString& legenda,
                                   const std::vector<QWidget*>& campos) {
    auto* cb = new QCheckBox(legenda, caixa);
    cb->setObjectName(QLatin1String(nome));
    auto* partes = new QWidget(caixa);
    auto* h = new QHBoxLayout(partes);
    h->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < campos.size(); ++i) {
        campos[i]->setParent(partes);
        h->addWidget(campos[i]);
        if (i == 0 && campos.size() == 2) {
            h->addWidget(new QLabel(QStringLiteral("à"), partes));
        }
    }
    h->addStretch();
    partes->hide();
    grade->addWidget(cb, linha, 0);
    grade->addWidget(partes, linha, 1);
    // campos must hold at least one field, since front() on an empty vector is undefined.
    QWidget* primeiro = campos.front();
    QObject::connect(cb, &QCheckBox::toggled, partes, [partes, primeiro](bool marcada) {
        partes->setVisible(marcada);
        if (marcada) {
            primeiro->setFocus();
        }
    });
    return cb;
}

void cria_pasta_exportacao(const QString& pasta) {
    // mkpath creates missing parent folders too. An empty path, or a plain file already bearing
    // that name, ends in the message.
    if (!pasta.isEmpty() && (QFileInfo(pasta).isDir() || QDir().mkpath(pasta))) {
        return;
    }
    mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Criar a Pasta ") + pasta +
                        QStringLiteral("\r\rEntre em Contato com o Suporte Técnico: ") +
                        dm->qrysoftware_house.fieldByName("FONE").asString() +
                        QStringLiteral("\rEndereço de E-mail: ") +
                        dm->qrysoftware_house.fieldByName("EMAIL").asString(),
                    true);
    throw Abort();
}

}  // namespace zx::forms
