// Money accounts: tills, safes, bank accounts (with the settings the boletos and remittance
// files of the account need) and the advance accounts of one customer or supplier.

#include "app/sessao.h"
#include "app/udm.h"
#include "common/cnpj_cpf.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"
#include "platform/ui/abort.h"
#include "platform/ui/formulario.h"
#include "registrations/financeiro/financeiro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::financeiro {
namespace {

const QStringList kTipos = {QStringLiteral("Caixa"), QStringLiteral("Cofre"), QStringLiteral("Conta Corrente"),
                            QStringLiteral("Aplicação Financeira"), QStringLiteral("Adiantamento")};

bool semBanco(const QString& tipo) {
    return tipo == kTipos[0] || tipo == kTipos[1] || tipo == kTipos[4];
}

QString campoEmpresa(const char* campo) {
    auto* f = dm->qryempresa.active() ? dm->qryempresa.findField(campo) : nullptr;
    return f ? f->asString() : QString();
}

// The company prints boletos itself.
bool imprimeBoleto() {
    return campoEmpresa("IMPRIME_BOLETO_BANCARIO") == QLatin1String("2") &&
           campoEmpresa("OPCAO_BOLETO_BANCARIO") == QLatin1String("WINDOWS");
}

const char* const kGeral[] = {"cbtipo_conta", "edtdescricao", "cbbloqueia_lanc_outros_caixas", "edtpessoa",
                              "edtnome_pessoa"};
const char* const kBanco[] = {"edtbanco", "edtnome_banco", "edtagencia", "edtdigito_agencia", "edtnumero_conta",
                              "edtdigito_numero_conta", "edtfone", "edtfax", "edtnome_contato", "edttarifa_boleto",
                              "cbgera_boleto_bancario"};
const char* const kBoleto[] = {
    "edtnome_cedente_boleto", "edtcnpj_cpf_boleto", "edtendereco_boleto", "edtcidade_boleto",
    "edtnome_cidade_boleto", "edtlocal_pagamento_boleto", "edtinstrucoes_boleto", "edtnumero_convenio_boleto",
    "edtdigito_numero_convenio_boleto", "edtnumero_carteira_boleto", "edtcodigo_carteira_boleto",
    "edtcodigo_produto_boleto", "edtvariacao_boleto", "cbtipo_documento_boleto", "edtagencia_convenio_boleto",
    "edtnumero_inicial_boleto", "edtdias_protesto_boleto", "edtpercentual_abatimento_boleto",
    "edtdias_abatimento_boleto", "edtpercentual_desconto_boleto", "edtdias_desconto_boleto",
    "edtpercentual_juros_boleto", "edtdias_juros_boleto", "edtpercentual_multa_boleto"};

class Tfrmcad_conta : public forms::JanelaCadastro {
public:
    Tfrmcad_conta(forms::DeclaracaoCadastro d, QWidget* pai) : forms::JanelaCadastro(std::move(d), pai) {
        // The company switches read below are the ones in force now.
        carrega_dados_sessao();
        // The names of bank, city and person are shown, never written back; the balance is the
        // server's and is not read, so a save never puts back an old one.
        std::string colunas = "C.EMPRESA, C.CADASTRO, C.DESCRICAO, C.INATIVO, C.DIRETORIO_BOLETO, C.TIPO_LAYOUT, "
                              "C.TIPO_PESSOA_BOLETO";
        for (const auto& c : declaracao().extras) {
            colunas += ", C." + c.campo;
        }
        provider().setSql("SELECT " + colunas +
                          ", BA.NOME AS NOME_BANCO, CI.NOME AS NOME_CIDADE_BOLETO, PE.NOME AS NOME_PESSOA "
                          "FROM CAD_CONTA C LEFT JOIN CAD_BANCO BA ON BA.CADASTRO = C.BANCO "
                          "LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = C.CIDADE_BOLETO "
                          "LEFT JOIN CAD_PESSOA PE ON PE.CADASTRO = C.PESSOA "
                          "WHERE C.EMPRESA = :EMPRESA AND C.CADASTRO = :CADASTRO");
        dataSet().close();
        dataSet().open();
        dataSet().beforePost = [](db::ClientDataSet& ds) {
            const int n = static_cast<int>(ds.fieldByName("CNPJ_CPF_BOLETO").asString().trimmed().size());
            ds.fieldByName("TIPO_PESSOA_BOLETO")
                .setValue(n == 18   ? db::Value(QStringLiteral("Juridica"))
                          : n == 14 ? db::Value(QStringLiteral("Fisica"))
                                    : db::Value());
        };
        for (const char* nome : {"edtnome_pessoa", "edtnome_banco", "edtnome_cidade_boleto"}) {
            const QString campo = QString::fromLatin1(nome + 3).toUpper();
            auto* e = static_cast<QLineEdit*>(formulario().adiciona(
                ui::edit(nome, nome[8] == 'p' ? QStringLiteral("Nome da Pessoa")
                               : nome[8] == 'b' ? QStringLiteral("Nome do Banco")
                                                : QStringLiteral("Nome da Cidade"),
                         campo.toLatin1().constData(), 300)));
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        montaAbas();
        ligaCodigos();

        auto* tipo = static_cast<QComboBox*>(controle(QStringLiteral("cbtipo_conta")));
        connect(tipo, &QComboBox::currentIndexChanged, this, [this](int i) { disposicaoTipo(i); });
        auto* gera = static_cast<QCheckBox*>(controle(QStringLiteral("cbgera_boleto_bancario")));
        connect(gera, &QCheckBox::clicked, this, [this](bool marcado) { boleto_->setVisible(marcado); });
        // "Alterar" leaves the user where the account type's fields are, found or not.
        connect(static_cast<QPushButton*>(controle(QStringLiteral("btnalterar"))), &QPushButton::clicked, this, [this] {
            const bool banco = !semBanco(dataSet().fieldByName("TIPO_CONTA").asString());
            abas_->setCurrentIndex(banco ? 1 : 0);
            controle(banco ? QStringLiteral("edtbanco") : QStringLiteral("edtdescricao"))->setFocus();
        });
        connect(layout_, &QComboBox::activated, this, [this] {
            executa([this] {
                if (emAlteracao()) {
                    if (dataSet().state() == db::ClientDataSet::State::Browse) {
                        dataSet().edit();
                    }
                    dataSet().fieldByName("TIPO_LAYOUT").setAsString(layout_->currentText());
                }
            });
        });
    }

protected:
    void showEvent(QShowEvent* e) override {
        controle(QStringLiteral("cbgera_boleto_bancario"))->setVisible(imprimeBoleto());
        forms::JanelaCadastro::showEvent(e);
    }
    void aoLimpar() override {
        if (!abas_) {
            return;
        }
        abas_->setTabVisible(1, true);
        boleto_->setVisible(false);
        diretorio_->clear();
    }
    void novoRegistro() override {
        if (!abas_) {
            return;  // the dataset reopens before the controls are laid out
        }
        abas_->setCurrentIndex(1);
        disposicaoPessoa(false);
        layoutRotulo_->setVisible(false);
        layout_->setVisible(false);
        disposicaoBanco();
        controle(QStringLiteral("edtbanco"))->setFocus();
    }
    void aposAbrir() override {
        if (!abas_) {
            return;
        }
        auto& ds = dataSet();
        if (existe()) {
            const QString tipo = ds.fieldByName("TIPO_CONTA").asString();
            abas_->setTabVisible(1, !semBanco(tipo));
            boleto_->setVisible(imprimeBoleto() && ds.fieldByName("GERA_BOLETO_BANCARIO").asString() == QLatin1String("2"));
            diretorio_->setText(ds.fieldByName("DIRETORIO_BOLETO").asString());
            disposicaoPessoa(tipo == kTipos[4]);
        }
        disposicaoBanco();
    }
    void valida() override {
        auto& ds = dataSet();
        if (!semBanco(ds.fieldByName("TIPO_CONTA").asString())) {
            const struct {
                const char* campo;
                const char* nome;
                const char* rotulo;
            } exigidos[] = {{"BANCO", "edtbanco", "Banco"},
                            {"AGENCIA", "edtagencia", "Agência da Conta Bancária"},
                            {"DIGITO_AGENCIA", "edtdigito_agencia", "Dígito da Agência Bancária"},
                            {"NUMERO_CONTA", "edtnumero_conta", "Número da Conta Bancária"},
                            {"DIGITO_NUMERO_CONTA", "edtdigito_numero_conta", "Dígito da Conta Bancária"}};
            for (const auto& x : exigidos) {
                if (verifica_campo_nao_informado(ds.fieldByName(x.campo).asString(), QString::fromUtf8(x.rotulo))) {
                    recusa(1, controle(QLatin1String(x.nome)));
                }
            }
            const QString pasta = diretorio_->text().trimmed();
            if (ds.fieldByName("GERA_BOLETO_BANCARIO").asString() == QLatin1String("2") &&
                (pasta.isEmpty() || !QDir(pasta).exists())) {
                mostra_mensagem(QStringLiteral(
                    "Diretório do Arquivo de Remessa dos Boletos não Informado ou Inexistente. Verifique..."));
                recusa(1, diretorio_);
            }
        }
        if (verifica_campo_nao_informado(ds.fieldByName("DESCRICAO").asString(), QStringLiteral("Descrição da Conta"))) {
            recusa(0, controle(QStringLiteral("edtdescricao")));
        }
        if (ds.state() == db::ClientDataSet::State::Browse) {
            ds.edit();
        }
        ds.fieldByName("DIRETORIO_BOLETO").setValue(diretorio_->text().trimmed().isEmpty()
                                                        ? db::Value()
                                                        : db::Value(diretorio_->text().trimmed()));
    }
    // The window sees its controls' events before their own filters (the code fields' ones).
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(evento)->key();
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) &&
                alvo == controle(QStringLiteral("edtpercentual_multa_boleto"))) {
                controle(QStringLiteral("cbinativo"))->setFocus();
                return true;
            }
            if (k == Qt::Key_F4 && alvo == controle(QStringLiteral("edtpessoa"))) {
                pessoasDaConta();
            } else if (k == Qt::Key_F4 && (alvo == controle(QStringLiteral("edtbanco")) ||
                                           alvo == controle(QStringLiteral("edtcidade_boleto")))) {
                origem_dados = QStringLiteral("Servidor");
            }
        }
        if (evento->type() == QEvent::FocusOut && alvo == controle(QStringLiteral("edtcnpj_cpf_boleto")) &&
            static_cast<QLineEdit*>(alvo)->isModified()) {
            const auto razao = static_cast<QFocusEvent*>(evento)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
                executa([this] { cnpjCpfExit(); });
            }
        }
        if (evento->type() == QEvent::FocusOut && alvo == controle(QStringLiteral("edtbanco"))) {
            auto* e = static_cast<QLineEdit*>(alvo);
            const auto razao = static_cast<QFocusEvent*>(evento)->reason();
            if (e->isModified() && razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
                bool ok = false;
                const int codigo = (QStringLiteral("0") + e->text().trimmed()).toInt(&ok);
                e->setModified(false);
                executa([this, ok, codigo] {
                    banco_->preenche(ok ? codigo : -2147483647);
                    disposicaoBanco();
                });
            }
        }
        return forms::JanelaCadastro::eventFilter(alvo, evento);
    }

private:
    [[noreturn]] void recusa(int aba, QWidget* w) {
        abas_->setCurrentIndex(aba);
        w->setFocus();
        throw Abort();
    }

    void cnpjCpfExit() {
        auto* e = static_cast<QLineEdit*>(controle(QStringLiteral("edtcnpj_cpf_boleto")));
        const QString t = e->text().trimmed();
        e->setModified(false);
        auto& ds = dataSet();
        if (ds.state() == db::ClientDataSet::State::Browse) {
            ds.edit();
        }
        if (t.isEmpty()) {
            ds.fieldByName("CNPJ_CPF_BOLETO").setValue(db::Value());
            return;
        }
        if (!valida_formata_cpf_cnpj(t)) {
            mostra_mensagem(QStringLiteral("C.N.P.J. ou C.P.F. Inválido. Verifique..."));
            // Putting the row in edit showed it again: what was typed stays to be mended, and is
            // checked again when left.
            e->setText(t);
            e->setModified(true);
            e->setFocus();
            e->selectAll();
            throw Abort();
        }
        ds.fieldByName("CNPJ_CPF_BOLETO").setAsString(texto_retorno);
    }

    void disposicaoPessoa(bool visivel) {
        for (const char* nome : {"edtpessoa", "edtnome_pessoa"}) {
            controle(QLatin1String(nome))->setVisible(visivel);
            if (auto* r = formulario().rotulo(QLatin1String(nome))) {
                r->setVisible(visivel);
            }
        }
        controle(QStringLiteral("sbpessoa"))->setVisible(visivel);
    }

    void disposicaoTipo(int posicao) {
        disposicaoPessoa(false);
        if (posicao == 0 || posicao == 1) {
            abas_->setTabVisible(1, false);
        } else if (posicao == 4) {
            abas_->setTabVisible(1, false);
            disposicaoPessoa(true);
        } else {
            abas_->setTabVisible(1, true);
        }
    }

    // The layout list and the agreement agency follow the bank's number as shown.
    void disposicaoBanco() {
        const QString banco = controle(QStringLiteral("edtbanco"))->property("text").toString().trimmed();
        auto* rotulo = layoutRotulo_;
        const auto itens = [this](const QStringList& l) {
            const QString atual = dataSet().fieldByName("TIPO_LAYOUT").asString();
            const QSignalBlocker b(layout_);
            layout_->clear();
            layout_->addItems(l);
            layout_->setCurrentIndex(static_cast<int>(l.indexOf(atual)));
        };
        if (banco == QLatin1String("85") || banco == QLatin1String("104")) {
            itens(banco == QLatin1String("85") ? QStringList{QStringLiteral("VIACREDI"), QStringLiteral("CECRED")}
                                               : QStringList{QStringLiteral("SICOB"), QStringLiteral("SIGCB")});
            layout_->setVisible(true);
            rotulo->setVisible(true);
        } else {
            layout_->setVisible(false);
            rotulo->setVisible(false);
        }
        const bool convenio = banco == QLatin1String("237") || banco == QLatin1String("756");
        auto* agencia = controle(QStringLiteral("edtagencia_convenio_boleto"));
        agencia->setEnabled(convenio);
        agencia->setVisible(convenio);
        formulario().rotulo(QStringLiteral("edtagencia_convenio_boleto"))->setVisible(convenio);
    }

    QGridLayout* pagina(const QString& nome, const QString& titulo) {
        auto* w = new QWidget;
        w->setObjectName(nome);
        abas_->addTab(w, titulo);
        return new QGridLayout(w);
    }

    void poe(QGridLayout* g, const char* nome, int& n, int colunas = 3) {
        const QString s = QLatin1String(nome);
        auto* caixa = new QVBoxLayout;
        if (auto* r = formulario().rotulo(s)) {
            caixa->addWidget(r);
        }
        auto* linha = new QHBoxLayout;
        linha->addWidget(controle(s));
        if (auto* b = findChild<QToolButton*>(QLatin1String("sb") + s.mid(3))) {
            linha->addWidget(b);
        }
        caixa->addLayout(linha);
        g->addLayout(caixa, n / colunas, n % colunas);
        ++n;
    }

    void montaAbas() {
        for (const char* nome : {"sbpessoa", "sbbanco", "sbcidade_boleto", "sbdiretorio_boleto"}) {
            auto* b = new QToolButton(this);
            b->setObjectName(QLatin1String(nome));
            b->setText(QStringLiteral("..."));
            b->setFocusPolicy(Qt::NoFocus);
        }
        abas_ = new QTabWidget(this);
        abas_->setObjectName(QStringLiteral("pgcontas"));
        int n = 0;
        auto* geral = pagina(QStringLiteral("tscaixa_cofre"), QStringLiteral("Caixa / Cofre"));
        for (const char* nome : kGeral) {
            poe(geral, nome, n, 1);
        }
        n = 0;
        auto* banco = pagina(QStringLiteral("tsconta_bancaria"), QStringLiteral("Conta Bancária"));
        for (const char* nome : kBanco) {
            poe(banco, nome, n);
        }
        boleto_ = new QGroupBox(QStringLiteral("Informações do Boleto Bancário"));
        boleto_->setObjectName(QStringLiteral("gbboleto"));
        auto* g = new QGridLayout(boleto_);
        int b = 0;
        for (const char* nome : kBoleto) {
            poe(g, nome, b, 4);
        }
        // The remittance folder is chosen or typed; only its text is stored.
        diretorio_ = new QLineEdit(boleto_);
        diretorio_->setObjectName(QStringLiteral("edtdiretorio_boleto"));
        ui::aplicaEstiloFoco(diretorio_);
        auto* rotuloDiretorio = new QLabel(QStringLiteral("Diretório do Arquivo de Remessa dos Boletos"), boleto_);
        auto* linha = new QHBoxLayout;
        linha->addWidget(diretorio_);
        auto* sbdiretorio = findChild<QToolButton*>(QStringLiteral("sbdiretorio_boleto"));
        linha->addWidget(sbdiretorio);
        g->addWidget(rotuloDiretorio, (b + 3) / 4 * 2, 0, 1, 4);
        g->addLayout(linha, (b + 3) / 4 * 2 + 1, 0, 1, 4);
        connect(sbdiretorio, &QToolButton::clicked, this, [this] {
            const QString pasta = QFileDialog::getExistingDirectory(this, QString(), diretorio_->text());
            if (!pasta.isEmpty()) {
                diretorio_->setText(QDir::toNativeSeparators(pasta));
            }
        });
        layout_ = new QComboBox(boleto_);
        layout_->setObjectName(QStringLiteral("cbtipo_layout"));
        auto* rotuloLayout = new QLabel(QStringLiteral("Layout"), boleto_);
        rotuloLayout->setObjectName(QStringLiteral("lbltipo_layout"));
        rotuloLayout->setStyleSheet(QStringLiteral("color: red;"));
        layoutRotulo_ = rotuloLayout;
        g->addWidget(rotuloLayout, (b + 3) / 4 * 2 + 2, 0);
        g->addWidget(layout_, (b + 3) / 4 * 2 + 3, 0);
        banco->addWidget(boleto_, 10, 0, 1, 3);
        formulario().layout()->insertWidget(formulario().layout()->count() - 1, abas_);
    }

    void ligaCodigos() {
        const auto editavel = [this] { return emAlteracao(); };
        const auto campo = [this](const char* nome) { return static_cast<QLineEdit*>(controle(QLatin1String(nome))); };
        const auto botao = [this](const char* nome) { return findChild<QToolButton*>(QLatin1String(nome)); };
        // Bank and city lookups read the server's rows; the person lookup lists customers and suppliers.
        for (const char* nome : {"sbbanco", "sbcidade_boleto"}) {
            connect(botao(nome), &QToolButton::clicked, this, [] { origem_dados = QStringLiteral("Servidor"); });
        }
        connect(botao("sbpessoa"), &QToolButton::clicked, this, [] { pessoasDaConta(); });
        banco_ = new forms::CampoCodigo(this, campo("edtbanco"), botao("sbbanco"), dataSet(), "BANCO", "NOME_BANCO",
                                        {QStringLiteral("frmcad_banco"), QStringLiteral("frmcons_banco"), "CAD_BANCO",
                                         "NOME"},
                                        editavel);
        new forms::CampoCodigo(this, campo("edtcidade_boleto"), botao("sbcidade_boleto"), dataSet(), "CIDADE_BOLETO",
                               "NOME_CIDADE_BOLETO",
                               {QStringLiteral("frmcad_cidade"), QStringLiteral("frmcons_cidade"), "CAD_CIDADE", "NOME"},
                               editavel);
        new forms::CampoCodigo(this, campo("edtpessoa"), botao("sbpessoa"), dataSet(), "PESSOA", "NOME_PESSOA",
                               {QStringLiteral("frmcad_pessoa"), QStringLiteral("frmcons_pessoa"), "CAD_PESSOA", "NOME"},
                               editavel);
    }

    static void pessoasDaConta() {
        origem_dados = QStringLiteral("Servidor");
        consulta_clientes = consulta_fornecedores = true;
        consulta_vendedores = consulta_funcionarios = consulta_transportadoras = consulta_convenios = false;
    }

    QTabWidget* abas_ = nullptr;
    QGroupBox* boleto_ = nullptr;
    QLineEdit* diretorio_ = nullptr;
    QComboBox* layout_ = nullptr;
    QLabel* layoutRotulo_ = nullptr;
    forms::CampoCodigo* banco_ = nullptr;
};

// Callers narrow the list by fragments of their own; only those known here reach the SQL.
const char* const kFiltros[] = {
    "AND TIPO_CONTA = 'Adiantamento'",
    "AND TIPO_CONTA <> 'Adiantamento'",
    "AND BLOQUEIA_LANC_OUTROS_CAIXAS <> 2",
    "AND TIPO_CONTA IN ('Caixa', 'Cofre')",
    "AND TIPO_CONTA IN ('Conta Corrente', 'Aplicação Financeira')",
    "AND TIPO_CONTA = 'Conta Corrente'",
    "AND GERA_BOLETO_BANCARIO = '2'",  // the boleto printing's own form of the marker
};
const QString kMarcaBoleto = QStringLiteral("GERA BOLETO BANCARIO");

class Tfrmcons_conta : public forms::JanelaConsulta {
public:
    using forms::JanelaConsulta::JanelaConsulta;

protected:
    std::string condicao() const override {
        std::string c;
        const auto e = [&c](const std::string& t) { c += (c.empty() ? "" : " AND ") + t; };
        const QString filtro = filtro_relatorio.simplified();
        if (filtro == kMarcaBoleto) {
            e("GERA_BOLETO_BANCARIO = '2'");
        } else if (!filtro.isEmpty()) {
            bool conhecido = false;
            for (const char* f : kFiltros) {
                if (filtro == QString::fromUtf8(f)) {
                    e(filtro.toStdString().substr(4));
                    conhecido = true;
                }
            }
            if (!conhecido) {
                e("1 = 0");  // an unknown fragment lists nothing rather than run as SQL
            }
        }
        if (cliente_selecionado > 0) {
            e("((TIPO_CONTA <> 'Adiantamento') OR (PESSOA = :PESSOA))");
        }
        return c;
    }
    void parametros(db::Provider& p) const override {
        if (cliente_selecionado > 0) {
            p.param("PESSOA") = cliente_selecionado;
        }
    }
    void done(int r) override {
        filtro_relatorio.clear();
        forms::JanelaConsulta::done(r);
    }
};

}  // namespace

catalogos::Membro membro_conta() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_conta");
    d.titulo = QStringLiteral("Cadastro das Contas");
    d.tela_consulta = QStringLiteral("frmcons_conta");
    d.tabela = "CAD_CONTA";
    d.por_empresa = true;
    d.novo_pelo_maior = true;
    d.limpa_filtro_consulta = true;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição da Conta"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    const ui::FormatoCampo dinheiro{QStringLiteral(",0.00"), QStringLiteral("0.00"), {}};
    const ui::FormatoCampo percentual{QStringLiteral("0.00"), QStringLiteral("0.00"), {}};
    const auto texto = [](const char* nome, const char* rotulo, const char* campo, int largura, int maximo) {
        return ui::edit(nome, QString::fromUtf8(rotulo), campo, largura).maiusculas().maximo(maximo);
    };
    const auto numero = [](const char* nome, const char* rotulo, const char* campo, int largura = 60) {
        return ui::edit(nome, QString::fromUtf8(rotulo), campo, largura);
    };
    d.extras = {
        ui::combo("cbtipo_conta", QStringLiteral("Tipo"), "TIPO_CONTA", 150, kTipos).obrigatorio(),
        ui::check("cbbloqueia_lanc_outros_caixas",
                  QStringLiteral("Somente recebe lançamento financeiro de caixas cuja conta esteja configurada"),
                  "BLOQUEIA_LANC_OUTROS_CAIXAS"),
        numero("edtpessoa", "Pessoa", "PESSOA", 80),
        numero("edtbanco", "Banco", "BANCO", 60),
        texto("edtagencia", "Agência", "AGENCIA", 80, 20),
        numero("edtdigito_agencia", "Dig.", "DIGITO_AGENCIA", 30),
        texto("edtnumero_conta", "Nº Conta", "NUMERO_CONTA", 100, 20),
        numero("edtdigito_numero_conta", "Dig.", "DIGITO_NUMERO_CONTA", 30),
        ui::edit("edtfone", QStringLiteral("Fone"), "FONE", 100)
            .comFormato({{}, {}, QStringLiteral("(##)####-####")})
            .maximo(13),
        ui::edit("edtfax", QStringLiteral("Fax"), "FAX", 100).comFormato({{}, {}, QStringLiteral("(##)####-####")}).maximo(13),
        texto("edtnome_contato", "Nome do Contato", "NOME_CONTATO", 300, 50),
        numero("edttarifa_boleto", "Tarifa Boleto", "TARIFA_BOLETO", 80).comFormato(dinheiro),
        ui::check("cbgera_boleto_bancario", QStringLiteral("Gera Boleto Bancário"), "GERA_BOLETO_BANCARIO"),
        texto("edtnome_cedente_boleto", "Razão Social / Nome do Cedente", "NOME_CEDENTE_BOLETO", 300, 80),
        ui::edit("edtcnpj_cpf_boleto", QStringLiteral("CNPJ / CPF"), "CNPJ_CPF_BOLETO", 130).maximo(18),
        texto("edtendereco_boleto", "Endereço", "ENDERECO_BOLETO", 300, 60),
        numero("edtcidade_boleto", "Cidade", "CIDADE_BOLETO", 80),
        texto("edtlocal_pagamento_boleto", "Local de Pagamento", "LOCAL_PAGAMENTO_BOLETO", 400, 150),
        ui::edit("edtinstrucoes_boleto", QStringLiteral("Instruções"), "INSTRUCOES_BOLETO", 400).maximo(100),
        numero("edtnumero_convenio_boleto", "Nº Convênio", "NUMERO_CONVENIO_BOLETO", 100),
        numero("edtdigito_numero_convenio_boleto", "Dig.", "DIGITO_NUMERO_CONVENIO_BOLETO", 30),
        numero("edtnumero_carteira_boleto", "Nº Carteira", "NUMERO_CARTEIRA_BOLETO"),
        numero("edtcodigo_carteira_boleto", "Cod. Carteira", "CODIGO_CARTEIRA_BOLETO"),
        texto("edtcodigo_produto_boleto", "Cód. Produto", "CODIGO_PRODUTO_BOLETO", 60, 4),
        texto("edtvariacao_boleto", "Variação", "VARIACAO_BOLETO", 60, 5),
        ui::combo("cbtipo_documento_boleto", QStringLiteral("Tipo do Documento"), "TIPO_DOCUMENTO_BOLETO", 250,
                  {QStringLiteral("APÓLICE DE SEGURO"), QStringLiteral("CHEQUE"), QStringLiteral("DUPLICATA MERCANTIL"),
                   QStringLiteral("DUPLICATA MERCANTIL POR INDICAÇÃO"), QStringLiteral("DUPLICATA RURAL"),
                   QStringLiteral("DUPLICATA DE SERVIÇO"), QStringLiteral("DUPLICATA DE SERVIÇO POR INDICAÇÃO"),
                   QStringLiteral("FATURA"), QStringLiteral("LETRA DE CÂMBIO"), QStringLiteral("MENSALIDADE ESCOLAR"),
                   QStringLiteral("NOTA DE CREDITO COMERCIAL"), QStringLiteral("NOTA DE CREDITO DE EXPORTAÇÃO"),
                   QStringLiteral("NOTA DE CREDITO INDUSTRIAL"), QStringLiteral("NOTA DE CREDITO RURAL"),
                   QStringLiteral("NOTA DE DÉBITO"), QStringLiteral("NOTA PROMISSÓRIA"),
                   QStringLiteral("NOTA PROMISSÓRIA RURAL"), QStringLiteral("NOTA DE SEGURO"),
                   QStringLiteral("PARCELA CONSÓRCIO"), QStringLiteral("RECIBO"), QStringLiteral("TRIPLICATA MERCANTIL"),
                   QStringLiteral("TRIPLICATA DE SERVIÇO"), QStringLiteral("OUTRO")}),
        numero("edtagencia_convenio_boleto", "Agência Convênio", "AGENCIA_CONVENIO_BOLETO", 80),
        numero("edtnumero_inicial_boleto", "Número Inicial", "NUMERO_INICIAL_BOLETO", 80),
        numero("edtdias_protesto_boleto", "Protestar no (º dia útil após o vencimento)", "DIAS_PROTESTO_BOLETO"),
        numero("edtpercentual_abatimento_boleto", "Conceder abatimento de (%)", "PERCENTUAL_ABATIMENTO_BOLETO")
            .comFormato(percentual),
        numero("edtdias_abatimento_boleto", "para pagamento em até (dias)", "DIAS_ABATIMENTO_BOLETO"),
        numero("edtpercentual_desconto_boleto", "Conceder desconto de (% por dia de antecipação)",
               "PERCENTUAL_DESCONTO_BOLETO")
            .comFormato(percentual),
        numero("edtdias_desconto_boleto", "do pagamento em até (dias)", "DIAS_DESCONTO_BOLETO"),
        numero("edtpercentual_juros_boleto", "Cobrar (% de juros por dia de atrazo)", "PERCENTUAL_JUROS_BOLETO")
            .comFormato(percentual),
        numero("edtdias_juros_boleto", "após (dias do vencimento)", "DIAS_JUROS_BOLETO"),
        numero("edtpercentual_multa_boleto", "Cobrar multa de (% após o vencimento)", "PERCENTUAL_MULTA_BOLETO")
            .comFormato(percentual),
    };
    d.padroes = {{"TIPO_CONTA", QStringLiteral("Conta Corrente")},
                 {"GERA_BOLETO_BANCARIO", QStringLiteral("1")},
                 {"BLOQUEIA_LANC_OUTROS_CAIXAS", QStringLiteral("1")},
                 {"LOCAL_PAGAMENTO_BOLETO", QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO")},
                 {"CODIGO_PRODUTO_BOLETO", QStringLiteral("0014")},
                 {"VARIACAO_BOLETO", QStringLiteral("019")},
                 {"TIPO_DOCUMENTO_BOLETO", QStringLiteral("DUPLICATA MERCANTIL")}};
    d.campos_teclas = {QStringLiteral("edtdias_protesto_boleto"), QStringLiteral("edtdias_abatimento_boleto"),
                       QStringLiteral("edtdias_desconto_boleto"), QStringLiteral("edtdias_juros_boleto")};
    d.rotulo_vazio = QStringLiteral("Descrição da Conta");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Conta");
    d.item_exclusao = QStringLiteral("Conta");
    d.mensagem_inexistente = QStringLiteral("Cadastro da Conta não Informado ou Inexistente. Verifique...");
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_conta>(d, pai);
    };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta das Contas");
    c.tabela = d.tabela;
    c.por_empresa = true;
    c.titulo_descricao = QStringLiteral("Descrição da Conta");
    c.colunas_adicionais = {{"TIPO_CONTA", QStringLiteral("Tipo Conta"), 110},
                            {"AGENCIA", QStringLiteral("Agência"), 70},
                            {"NUMERO_CONTA", QStringLiteral("Nº Conta"), 90}};
    c.minimo_registros = 13;
    const auto declaracao = c;
    m.fabrica_consulta = [declaracao](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_conta>(declaracao, pai);
    };
    return m;
}

}  // namespace zx::financeiro
