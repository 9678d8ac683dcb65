/*
 * Builds the filter boxes for the importer windows and reads back the dates typed in them. Both
 * builders create their controls under the given owner, wire the clicks to the caller's callback
 * and return plain pointers, which stay valid only while Qt's parent ownership keeps the box
 * alive. The period struct then goes to the date reader, which gives both dates or stops at the
 * first bad one.
 */
#include "sales/importacao_filtros.h"

#include "common/mensagens.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zx {

db::FieldDef coluna_importacao(const char* nome, db::ColumnInfo::Type tipo, int tamanho) {
    db::FieldDef f;
    f.name = nome;
    f.type = tipo;
    f.size = tamanho;
    return f;
}

OpcaoImportacao monta_opcao_importacao(QWidget* dono, const QString& titulo, const std::function<void()>& escolha) {
    OpcaoImportacao o;
    o.grupo = new QGroupBox(titulo, dono);
    o.grupo->setObjectName(QStringLiteral("rgopcao_importacao"));
    auto* layout = new QHBoxLayout(o.grupo);
    o.numero = new QRadioButton(QStringLiteral("Por Número"), o.grupo);
    o.numero->setObjectName(QStringLiteral("rgopcao_importacao_0"));
    o.periodo = new QRadioButton(QStringLiteral("Por Período"), o.grupo);
    o.periodo->setObjectName(QStringLiteral("rgopcao_importacao_1"));
    for (auto* r : {o.numero, o.periodo}) {
        layout->addWidget(r);
        // The callback is captured by copy because it must outlive this call. With dono as
        // context, the connection ends when that widget is destroyed.
        QObject::connect(r, &QRadioButton::clicked, dono, [escolha] { ui::Janela::executa(escolha); });
    }
    return o;
}

PeriodoImportacao monta_periodo_importacao(QWidget* dono, const QString& titulo, const std::function<void()>& filtrar) {
    PeriodoImportacao p;
    p.grupo = new QGroupBox(titulo, dono);
    p.grupo->setObjectName(QStringLiteral("gbperiodo"));
    auto* layout = new QHBoxLayout(p.grupo);
    const auto data = [&](const char* nome, const QString& rotulo) {
        layout->addWidget(new QLabel(rotulo, p.grupo));
        auto* e = new QLineEdit(p.grupo);
        e->setObjectName(QString::fromLatin1(nome));
        // Under this mask an untouched field still reads as "//", so a missing date does not reach
        // leData as empty text.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
        layout->addWidget(e);
        return e;
    };
    p.inicial = data("edtdata_inicial", QStringLiteral("Data Inicial"));
    p.final_ = data("edtdata_final", QStringLiteral("Data Final"));
    auto* botao = new QPushButton(QStringLiteral("Filtrar"), p.grupo);
    botao->setObjectName(QStringLiteral("btnfiltrar_periodo"));
    botao->setAutoDefault(false);
    layout->addWidget(botao);
    layout->addStretch();
    QObject::connect(botao, &QPushButton::clicked, dono, [filtrar] { ui::Janela::executa(filtrar); });
    return p;
}

std::pair<QDate, QDate> le_periodo_importacao(const PeriodoImportacao& periodo) {
    const auto le = [](QLineEdit* campo, const QString& mensagem) {
        const std::optional<QDate> d = ui::leData(campo->text().trimmed());
        if (!d) {
            campo->setFocus();
            // This call has to leave the function, since *d below needs a value.
            mostra_mensagem(mensagem, true);
        }
        return *d;
    };
    // Reading the start date first fixes the order: with both fields bad, only the start date is
    // reported and focused.
    const QDate inicial = le(periodo.inicial, QStringLiteral("Data Inicial não Informado ou Inválido. Verifique..."));
    return {inicial, le(periodo.final_, QStringLiteral("Data Final não Informado ou Inválido. Verifique..."))};
}

QString cliente_janela_importacao(const QWidget* janela) {
    // The field is found by object name at any depth below the window; without it the name is
    // empty.
    const auto* e = janela->findChild<QLineEdit*>(QStringLiteral("edtnome_cliente"));
    return e ? e->text() : QString();
}

}  // namespace zx
