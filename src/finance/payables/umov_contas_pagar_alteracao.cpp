#include "finance/payables/umov_contas_pagar_alteracao.h"

#include "app/registro_telas.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/codigos_cabecalho.h"
#include "forms/membro_plano_contas.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>

namespace zx::pagar {
// Named, so that the library's unity batches keep these local names apart.
namespace alteracao {

const QString kTela = QStringLiteral("frmmov_contas_pagar_alteracao");
const QString kTelaPagar = QStringLiteral("frmmov_contas_pagar");

using forms::LinhaCodigo;
using forms::MembroCodigo;

// Payables take analytic expense or investment accounts; the refusals say why.
std::optional<QString> teste_plano_despesa(const LinhaCodigo& l) {
    const QString tipo = forms::coluna_linha(l, "TIPO");
    const QString lancamento = forms::coluna_linha(l, "TIPO_LANCAMENTO_FINANCEIRO");
    if (tipo == QStringLiteral("Analítico") &&
        (lancamento == QLatin1String("Despesa") || lancamento == QLatin1String("Investimento"))) {
        return std::nullopt;
    }
    if (tipo == QStringLiteral("Sintético")) {
        return QStringLiteral("O Plano de Contas Selecionado é do Nível \"Sintético\".\rSomente é Possível Lançar Plano de "
                              "Contas do Nível \"Analítico\". Verifique...");
    }
    if (lancamento == QLatin1String("Receita")) {
        return QStringLiteral("O Plano de Contas Selecionado é um Lançamento Financeiro de \"Receita\".\rSomente é Possível "
                              "Lançar Plano de Contas do Tipo \"Despesa\" ou \"Investimento\". Verifique...");
    }
    return QString();
}

// A creditor is a supplier or carrier of any company, or a seller or employee of this one.
std::optional<QString> teste_credor(const LinhaCodigo& l) {
    const auto sim = [&l](const char* c) { return forms::coluna_linha(l, c).trimmed() == QLatin1String("2"); };
    const auto daEmpresa = [&l](const char* c) {
        return forms::coluna_linha(l, c).trimmed() == QString::number(empresa_atual);
    };
    if (sim("TIPO_FORNECEDOR") || sim("TIPO_TRANSPORTADORA") || (sim("TIPO_VENDEDOR") && daEmpresa("VEN_EMPRESA")) ||
        (sim("TIPO_FUNCIONARIO") && daEmpresa("FUN_EMPRESA"))) {
        return std::nullopt;
    }
    const QString nome = forms::coluna_linha(l, "NOME");
    if (sim("TIPO_CLIENTE")) {
        return nome + QStringLiteral(" está configurado como Cliente. Verifique...");
    }
    if (sim("TIPO_CONVENIO")) {
        return nome + QStringLiteral(" está configurado como Convênio. Verifique...");
    }
    return QString();
}

const std::vector<MembroCodigo>& referencias() {
    static const std::vector<MembroCodigo> lista = [] {
        std::vector<MembroCodigo> l;
        MembroCodigo credor = MembroCodigo::de(
            "fornecedor", "FORNECEDOR",
            "SELECT CADASTRO, NOME, TIPO_CLIENTE, TIPO_FORNECEDOR, TIPO_VENDEDOR, TIPO_FUNCIONARIO, TIPO_TRANSPORTADORA, "
            "TIPO_CONVENIO, VEN_EMPRESA, FUN_EMPRESA FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        credor.semente = "NOME_FORNECEDOR";
        credor.consulta = "frmcons_pessoa";
        credor.cadastro = "frmcad_pessoa";
        credor.preenche = {{"NOME_FORNECEDOR", "NOME"}};
        credor.papeis = forms::Fornecedores | forms::Transportadoras | forms::Vendedores | forms::Funcionarios;
        credor.teste = [](const LinhaCodigo& r, bool, db::ClientDataSet&) { return teste_credor(r); };
        l.push_back(credor);
        l.push_back(forms::membro_plano_contas(
            [](const LinhaCodigo& r, bool, db::ClientDataSet&) { return teste_plano_despesa(r); }));
        const auto catalogo = [](const char* nome, const char* campo, const char* sql, const char* destino,
                                 const char* consulta, const char* cadastro) {
            MembroCodigo c = MembroCodigo::de(nome, campo, sql);
            c.semente = destino;
            c.consulta = consulta;
            c.cadastro = cadastro;
            c.preenche = {{destino, "DESCRICAO"}};
            return c;
        };
        l.push_back(catalogo("centro_custo", "CENTRO_CUSTO",
                             "SELECT CADASTRO, DESCRICAO FROM CAD_CENTRO_CUSTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
                             "DESCRICAO_CENTRO_CUSTO", "frmcons_centro_custo", "frmcad_centro_custo"));
        l.push_back(catalogo("instrucao_cobranca", "INSTRUCAO_COBRANCA",
                             "SELECT CADASTRO, DESCRICAO FROM CAD_INSTRUCAO_COBRANCA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
                             "DESCRICAO_INSTRUCAO_COBRANCA", "frmcons_instrucao_cobranca", "frmcad_instrucao_cobranca"));
        return l;
    }();
    return lista;
}

// Something was paid on the instalment since it was read: value and creditor are not written.
class TituloMudou : public Abort {};

// A registration window leaves its own person in the login state; the creditor the opener had
// comes back, so that it reloads the same document.
class CodigosAlteracao : public forms::CodigosCabecalho {
public:
    CodigosAlteracao(ui::Janela* janela, db::ClientDataSet& registro, std::function<bool()> editavel, int fornecedor)
        : CodigosCabecalho(janela, registro, std::move(editavel), kTelaPagar), fornecedor_(fornecedor) {}

protected:
    void depoisCadastro(const MembroCodigo&) override { fornecedor_selecionado = fornecedor_; }

private:
    int fornecedor_;
};

template <class P>
void chave_parcela(P& p) {
    p.param("EMPRESA") = empresa_atual;
    p.param("DOCUMENTO") = tipo_documento;
    p.param("FORNECEDOR") = fornecedor_selecionado;
    p.param("NUMERO") = numero_documento;
    p.param("SERIE") = serie_documento.trimmed();
    p.param("PARCELA") = parcela_titulo;
}

class Tfrmmov_contas_pagar_alteracao : public ui::Janela {
public:
    explicit Tfrmmov_contas_pagar_alteracao(QWidget* pai)
        : ui::Janela(pai), provider_(dm->Firebird, "MOV_CONTAS_PAGAR"), fornecedor_aberto_(fornecedor_selecionado) {
        setObjectName(kTela);
        setWindowTitle(QStringLiteral("Alteração do Título do Fornecedor"));
        titulo_tela_atual = windowTitle();
        provider_.setSql(
            "SELECT EMPRESA, DOCUMENTO, FORNECEDOR, NOME_FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, VENCIMENTO, VALOR, "
            "REFERENCIA, OBSERVACAO, SALDO, SALDO_LIQUIDO, PLANO_CONTAS, DESCRICAO_PLANO_CONTAS, CENTRO_CUSTO, "
            "DESCRICAO_CENTRO_CUSTO, INSTRUCAO_COBRANCA, DESCRICAO_INSTRUCAO_COBRANCA, PROVISAO "
            "FROM PRO_MOV_CONTAS_PAGAR('Select', :EMPRESA, :DOCUMENTO, :FORNECEDOR, :NUMERO, :SERIE, :PARCELA)");
        registra_historico_provider(provider_);
        cds_.setProvider(&provider_);
        registra_tratamento_erro(cds_, QStringLiteral("MOV_CONTAS_PAGAR"));
        inicia_barra_progresso(0, QStringLiteral("Comunicando com o Servidor. Aguarde..."));
        le();
        finaliza_barra_progresso();
        monta();
        exige_privilegio_tela(dm->Firebird, *this, [this] { FormShow(); });
    }

    ~Tfrmmov_contas_pagar_alteracao() override { fecha(); }

private:
    QWidget* controle(const char* nome) const { return findChild<QWidget*>(QString::fromLatin1(nome)); }

    void le() {
        chave_parcela(provider_);
        if (cds_.active()) {
            cds_.close();
        }
        cds_.open();
        // Rows are found by the key as read: a changed creditor moves the instalment.
        for (const char* chave : {"EMPRESA", "DOCUMENTO", "FORNECEDOR", "NUMERO", "SERIE", "PARCELA"}) {
            cds_.fieldByName(chave).setProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
        }
        for (const char* exibido : {"NOME_FORNECEDOR", "DESCRICAO_PLANO_CONTAS", "DESCRICAO_CENTRO_CUSTO",
                                    "DESCRICAO_INSTRUCAO_COBRANCA"}) {
            cds_.fieldByName(exibido).setProviderFlags(0);
        }
    }

    void monta() {
        auto* layout = new QVBoxLayout(this);
        form_ = std::make_unique<ui::Formulario>(this, cds_);
        const auto linha = [&](std::initializer_list<ui::Controle> controles, const char* botaoApos = nullptr) {
            auto* h = new QHBoxLayout;
            for (const ui::Controle& c : controles) {
                form_->adiciona(c, h);
                if (botaoApos && c.nome == QStringLiteral("edt") + QString::fromLatin1(botaoApos)) {
                    auto* b = new QToolButton(this);
                    b->setObjectName(QStringLiteral("sb") + QString::fromLatin1(botaoApos));
                    b->setText(QStringLiteral("..."));
                    b->setFocusPolicy(Qt::NoFocus);
                    h->addWidget(b, 0, Qt::AlignBottom);
                }
            }
            h->addStretch();
            layout->addLayout(h);
        };
        const auto data = [](const char* nome, const QString& rotulo, const char* campo) {
            return ui::edit(nome, rotulo, campo, 80).obrigatorio().comFormato({{}, {}, QStringLiteral("##/##/####")});
        };
        const auto valor = [](const char* nome, const QString& rotulo, const char* campo) {
            return ui::edit(nome, rotulo, campo, 90).comFormato({QStringLiteral("0.00"), {}, {}});
        };
        linha({ui::edit("edtdocumento", QStringLiteral("Doc."), "DOCUMENTO", 40),
               ui::edit("edtnumero", QStringLiteral("Número"), "NUMERO", 80),
               ui::edit("edtparcela", QStringLiteral("Parc."), "PARCELA", 40),
               data("edtemissao", QStringLiteral("Emissão"), "EMISSAO"),
               data("edtvencimento", QStringLiteral("Vencimento"), "VENCIMENTO"),
               valor("edtvalor", QStringLiteral("Valor Título"), "VALOR").obrigatorio(),
               valor("edtsaldo", QStringLiteral("Saldo"), "SALDO")});
        linha({ui::edit("edtfornecedor", QStringLiteral("Fornecedor"), "FORNECEDOR", 70).obrigatorio(),
               ui::edit("edtnome_fornecedor", QStringLiteral("Razão Social / Nome do Fornecedor"), "NOME_FORNECEDOR", 350)},
              "fornecedor");
        linha({ui::edit("edtplano_contas", QStringLiteral("Plano Contas"), "PLANO_CONTAS", 110)
                   .obrigatorio()
                   .comFormato({{}, {}, QStringLiteral("##.##.##.##.###")}),
               ui::edit("edtdescricao_plano_contas", QStringLiteral("Descrição do Plano de Contas"), "DESCRICAO_PLANO_CONTAS",
                        300)},
              "plano_contas");
        linha({ui::edit("edtcentro_custo", QStringLiteral("Centro Custo"), "CENTRO_CUSTO", 70).obrigatorio(),
               ui::edit("edtdescricao_centro_custo", QStringLiteral("Descrição do Centro de Custo"), "DESCRICAO_CENTRO_CUSTO",
                        300)},
              "centro_custo");
        linha({ui::edit("edtinstrucao_cobranca", QStringLiteral("Inst. Cobrança"), "INSTRUCAO_COBRANCA", 70).obrigatorio(),
               ui::edit("edtdescricao_instrucao_cobranca", QStringLiteral("Descrição da Instrução de Cobrança"),
                        "DESCRICAO_INSTRUCAO_COBRANCA", 300)},
              "instrucao_cobranca");
        linha({ui::edit("edtreferencia", QStringLiteral("Referência"), "REFERENCIA", 450).maiusculas().obrigatorio().maximo(80)});
        linha({ui::edit("edtobservacao", QStringLiteral("Observação"), "OBSERVACAO", 450).maiusculas().maximo(80)});
        auto* provisao = new QCheckBox(QStringLiteral("Provisão"), this);
        provisao->setObjectName(QStringLiteral("cbprovisao"));
        provisao->setChecked(cds_.fieldByName("PROVISAO").asString() == QLatin1String("2"));
        provisao->setEnabled(false);
        layout->addWidget(provisao);

        auto* botoes = new QHBoxLayout;
        btngravar_ = botao_janela(this, "btngravar", QStringLiteral("Gravar"), [this] { btngravarClick(); });
        auto* btnlimpar = botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); });
        botoes->addStretch();
        botoes->addWidget(btngravar_);
        botoes->addWidget(btnlimpar);
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);

        for (const char* nome : {"edtdocumento", "edtnumero", "edtparcela", "edtsaldo", "edtnome_fornecedor",
                                 "edtdescricao_plano_contas", "edtdescricao_centro_custo",
                                 "edtdescricao_instrucao_cobranca"}) {
            form_->ligacao(QString::fromLatin1(nome))->defineSomenteLeitura(true);
        }
        codigos_ = new CodigosAlteracao(this, cds_, [this] { return btngravar_->isEnabled(); }, fornecedor_aberto_);
        codigos_->instala(referencias());
        connect(findChild<QLineEdit*>(QStringLiteral("edtvalor")), &QLineEdit::editingFinished, this,
                [this] { executa([this] { edtvalorExit(); }); });
        defineTecla(Qt::Key_F10, [this] {
            if (btngravar_->isEnabled()) {
                btngravar_->setFocus();
                btngravarClick();
            }
        });
        defineTecla(Qt::Key_F2, [this] {
            trata_tecla_cadastro(Qt::Key_F2, 0, this, cds_);
            restaura();
        });
        defineTecla(
            Qt::Key_H,
            [this] {
                trata_tecla_cadastro(Qt::Key_H, 2, this, cds_);
                restaura();
            },
            Qt::ControlModifier);
    }

    // Back from a child window: this caption, the payables' rights, and the document the opener
    // reloads (the person registration clears the supplier in use).
    void restaura() {
        titulo_tela_atual = windowTitle();
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaPagar);
        fornecedor_selecionado = fornecedor_aberto_;
    }

    void FormShow() {
        if (cds_.isEmpty()) {
            btngravar_->setEnabled(false);
            return;
        }
        btngravar_->setEnabled(permite_gravar_tela);
        btnlimparClick();
    }

    // Nothing paid on it: value and creditor may change.
    bool emAberto() {
        return ui::formataNumero(cds_.fieldByName("SALDO").asFloat(), QStringLiteral("0.00")) ==
               ui::formataNumero(cds_.fieldByName("VALOR").asFloat(), QStringLiteral("0.00"));
    }

    void btnlimparClick() {
        cds_.cancel();
        if (cds_.changeCount() > 0) {
            cds_.cancelUpdates();
        }
        const bool aberto = emAberto();
        for (const char* nome : {"edtvalor", "edtfornecedor", "edtnome_fornecedor", "sbfornecedor"}) {
            controle(nome)->setEnabled(aberto);
        }
        controle("edtsaldo")->setEnabled(false);
        cds_.edit();
        controle("edtemissao")->setFocus();
    }

    void edtvalorExit() {
        if (!btngravar_->isEnabled() || cds_.isEmpty() || !emAbertoAoLer()) {
            return;
        }
        form_->ligacao(QStringLiteral("edtvalor"))->grava();
        const double saldo = arredonda_valor(cds_.fieldByName("VALOR").asFloat());
        if (cds_.state() == db::ClientDataSet::State::Browse) {
            cds_.edit();
        }
        cds_.fieldByName("SALDO").setValue(db::Value(saldo));
        cds_.fieldByName("SALDO_LIQUIDO").setValue(db::Value(saldo));
    }

    bool emAbertoAoLer() {
        const db::Value s = cds_.fieldByName("SALDO").oldValue();
        const db::Value v = cds_.fieldByName("VALOR").oldValue();
        return !s.isNull() && !v.isNull() && arredonda_valor(s.asDouble()) == arredonda_valor(v.asDouble());
    }

    void foca(const char* nome) { controle(nome)->setFocus(); }

    void valida() {
        const auto data = [this](const char* nome, const QString& mensagem) {
            if (!ui::leData(static_cast<QLineEdit*>(controle(nome))->text().trimmed())) {
                foca(nome);
                mostra_mensagem(mensagem, true);
            }
        };
        data("edtemissao", QStringLiteral("Data da Emissão do Título não Informado ou Inválido. Verifique..."));
        data("edtvencimento", QStringLiteral("Data do Vencimento do Título não Informado ou Inválido. Verifique..."));
        if (verifica_valor_nao_informado(QStringLiteral("Valor do Título"), cds_.fieldByName("VALOR").asFloat())) {
            foca("edtvalor");
            throw Abort();
        }
        const struct {
            const char* campo;
            const char* controle;
            const char* rotulo;
        } exigidos[] = {{"FORNECEDOR", "edtfornecedor", "Fornecedor"},
                        {"PLANO_CONTAS", "edtplano_contas", "Plano de Contas"},
                        {"CENTRO_CUSTO", "edtcentro_custo", "Centro de Custo"},
                        {"INSTRUCAO_COBRANCA", "edtinstrucao_cobranca", "Instrução de Cobrança"},
                        {"REFERENCIA", "edtreferencia", "Referência do Título"}};
        for (const auto& e : exigidos) {
            const db::Field& f = cds_.fieldByName(e.campo);
            const bool codigo = std::string(e.campo) != "REFERENCIA" && std::string(e.campo) != "PLANO_CONTAS";
            const QString v = f.isNull() || (codigo && f.asString().trimmed() == QLatin1String("0")) ? QString() : f.asString();
            if (verifica_campo_nao_informado(v.trimmed(), QString::fromUtf8(e.rotulo))) {
                foca(e.controle);
                throw Abort();
            }
        }
    }

    void btngravarClick() {
        // A text the focused box could not read was told and put back: nothing is saved over it.
        if (auto* f = focusWidget()) {
            if (auto* l = form_->ligacao(f->objectName()); l && !l->grava()) {
                f->setFocus();
                throw Abort();
            }
        }
        valida();
        if (cds_.state() != db::ClientDataSet::State::Browse) {
            cds_.post();
        }
        if (!verifica_senha_prevencao(false)) {
            return;
        }
        if (alterado()) {
            grava();
        }
        accept();
    }

    // The row entered edit on opening: only a value that differs from the one read is a change.
    bool alterado() {
        if (cds_.changeCount() == 0) {
            return false;
        }
        for (int i = 0; i < cds_.fieldCount(); ++i) {
            const db::Field& f = cds_.field(i);
            if (!(f.value() == f.oldValue())) {
                return true;
            }
        }
        cds_.cancelUpdates();
        return false;
    }

    void grava() {
        // Value and creditor are written only while the stored instalment is still unpaid: a
        // payment taken elsewhere since it was read would be lost under the typed value.
        const auto mudou = [this](const char* campo) {
            const db::Field& f = cds_.fieldByName(campo);
            return !(f.value() == f.oldValue());
        };
        EtapasGravacao etapas;
        if (mudou("VALOR") || mudou("FORNECEDOR") || mudou("SALDO")) {
            etapas.antesAplicar = [](std::size_t) {
                db::Statement st(dm->Firebird,
                                 "UPDATE MOV_CONTAS_PAGAR SET SALDO = SALDO WHERE EMPRESA = :EMPRESA "
                                 "AND DOCUMENTO = :DOCUMENTO AND FORNECEDOR = :FORNECEDOR AND NUMERO = :NUMERO "
                                 "AND SERIE = :SERIE AND PARCELA = :PARCELA AND SALDO = VALOR",
                                 &dm->Firebird.defaultTransaction());
                chave_parcela(st);
                st.execute();
                if (st.rowsAffected() != 1) {
                    throw TituloMudou();
                }
            };
        }
        try {
            salva_alteracoes(dm->Firebird, {&cds_}, RepeticaoGravacao{.tentativas = 1}, etapas);
        } catch (const TituloMudou&) {
            mostra_mensagem(QStringLiteral("A Parcela do Fornecedor foi Paga por Outro Usuário enquanto esta Tela estava "
                                           "Aberta. O Valor e o Fornecedor não podem mais ser Alterados. Verifique..."));
            le();
            FormShow();
            throw Abort();
        }
    }

    void fecha() {
        if (cds_.active()) {
            cds_.cancel();
            if (cds_.changeCount() > 0) {
                cds_.cancelUpdates();
            }
            cds_.close();
        }
    }

    db::Provider provider_;
    db::ClientDataSet cds_;
    int fornecedor_aberto_;
    std::unique_ptr<ui::Formulario> form_;
    forms::CodigosCabecalho* codigos_ = nullptr;
    QPushButton* btngravar_ = nullptr;
};

}  // namespace alteracao

void registra_alteracao_contas_pagar() {
    registerScreen(alteracao::kTela, QStringLiteral("Alteração do Título do Fornecedor"), [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<alteracao::Tfrmmov_contas_pagar_alteracao>(pai);
    });
}

}  // namespace zx::pagar
