/*
 * Wires the number lookup, the delete button and the code boxes into a movement window, and gives
 * derived windows two hooks inside the write of the header. montaLancamento builds all of this and
 * wraps the provider's beforeUpdateRecord, so it has to run before the window is shown, because
 * showEvent uses the delete button. consultaNumero passes the typed number and gets the chosen one
 * back through globals.
 */
#include "finance/receivables/janela_lancamento.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/codigos_cabecalho.h"
#include "platform/db/provider.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

namespace zx {

JanelaLancamento::JanelaLancamento(forms::DeclaracaoJanelaMovimento declaracao, QWidget* pai)
    : forms::JanelaMovimento(std::move(declaracao), pai) {}

JanelaLancamento::~JanelaLancamento() = default;

void JanelaLancamento::montaLancamento(const Montagem& m) {
    exibicoes_movimento(*this, m.exibicoes);
    telaConsulta_ = m.telaConsulta;
    auto* sb = botaoConsulta(m.botaoConsulta);
    layoutNumero()->insertWidget(2, sb);
    liga_consulta_numero_movimento(*this, sb, [this] { consultaNumero(); });
    btnexcluir_ = botao("btnexcluir", QStringLiteral("Excluir"));
    layoutBotoes()->insertWidget(2, btnexcluir_);
    connect(btnexcluir_, &QPushButton::clicked, this, [this] { executa([this] { btnexcluirClick(); }); });

    codigos_ = new forms::CodigosCabecalho(this, cabecalho(), [this] { return emEdicao() && permite_gravar_tela; },
                                           declaracao().registro.tela);
    codigos_->instala(*m.referencias);
    liga_teclas_consulta_movimento(*this);

    db::Provider& p = dynamic_cast<forms::RegistroMovimento&>(registro()).provedorCabecalho();
    p.beforeUpdateRecord = [this, antes = p.beforeUpdateRecord](db::Provider& prov, db::DeltaRecord& delta,
                                                               db::UpdateKind tipo, bool& aplicado) {
        // The earlier handler runs first, so the hooks see the row as it left it. A changed header
        // then passes through both hooks, alteraCabecalho before aplicaCabecalho; an inserted or
        // deleted one reaches only the second.
        if (antes) {
            antes(prov, delta, tipo, aplicado);
        }
        if (tipo == db::UpdateKind::Modify) {
            alteraCabecalho();
        }
        aplicaCabecalho(delta, tipo);
    };
}

void JanelaLancamento::showEvent(QShowEvent* e) {
    forms::JanelaMovimento::showEvent(e);
    btnexcluir_->setEnabled(permite_excluir_tela);
}

void JanelaLancamento::consultaNumero() {
    auto* numero = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtnumero")));
    texto_retorno = numero ? numero->text().trimmed() : QString();
    codigo_retorno = 0;
    abreTela(telaConsulta_, this);
    restaura_tela(dm->Firebird, *this);
    if (codigo_retorno < 1) {
        return;
    }
    if (registro().abre({db::Value(empresa_atual), db::Value(codigo_retorno)})) {
        mostraGravado();
    } else {
        btnlimparClick();
    }
}

// Document "123" with description "Aluguel" gives "Doc..: 123 Aluguel". The cut applies to the
// joined text, so a long description loses its end and the number stays.
QString historico_documento(const QString& documento, const QString& descricao) {
    if (documento.trimmed().isEmpty()) {
        return descricao;
    }
    return (QStringLiteral("Doc..: ") + documento + QLatin1Char(' ') + descricao).left(80);
}

}  // namespace zx
