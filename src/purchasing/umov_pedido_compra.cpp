/*
 * Builds the purchase order window on top of the generic movement window: the record with its
 * header and item datasets, the fields bound to header columns, the lookups for supplier and
 * carrier, and the actions for printing, e-mailing, duplicating and importing. What the user types
 * goes through the bound fields into the header dataset, whose hooks recalculate the totals while
 * the order is open for change. Other screens exchange data with it through globals such as
 * numero_documento, codigo_retorno, texto_retorno, fornecedor_selecionado and cds_importacao, so
 * those are set or cleared around each exchange. The constructor lays out the fields first,
 * because the later steps find widgets by object name. Header validation stops a save, a
 * duplication or an import by throwing.
 */
#include "purchasing/umov_pedido_compra.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/teclas_cadastro.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "forms/codigos_cabecalho.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/formulario.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/ligacao_campo.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/numero_editado.h"
#include "platform/ui/texto_campo.h"
#include "purchasing/impressao_pedido_compra.h"
#include "purchasing/itens_pedido_compra.h"
#include "sales/cabecalho_nota.h"
#include "sales/campos_item_nota.h"

#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx {

// The order's own record as the movement window sees it: its two datasets, the generator's
// numbering and the order's save.
class RegistroPedidoCompra : public forms::RegistroProprioMovimento {
public:
    // The datasets are handed over in the body, not in the initialiser list of the base, because
    // pedido_ is constructed only after the base constructor has finished.
    explicit RegistroPedidoCompra(db::Connection& banco)
        : forms::RegistroProprioMovimento(banco, "MOV_PEDIDO_COMPRA", {"EMPRESA", "NUMERO"}), pedido_(banco) {
        usa(pedido_.cdspedido_compra, {&pedido_.cdsit_pedido_compra}, pedido_.modo_inclusao);
    }

    PedidoCompra& pedido() { return pedido_; }

protected:
    // Only the second part of the key counts here, as the company is not passed on: the key {1,
    // 250} opens order 250, while a key with fewer than two parts opens number 0.
    void abreChave(const std::vector<db::Value>& chave) override { pedido_.abre(chave.size() > 1 ? chave[1].asInteger() : 0); }
    int proximoNumero() override { return pedido_.proximo_numero(); }
    bool aplica() override { return pedido_.grava_pedido_compra(); }
    void descartaPendentes() override { pedido_.cancela_alteracoes(); }

private:
    // Owned by value, so the datasets live exactly as long as the record; references obtained from
    // pedido() must not be kept beyond it.
    PedidoCompra pedido_;
};

namespace {

// The same name identifies the screen in the declaration, in the object name, in the code lookups
// and in the registration at the end, so it is kept in one place.
const QString kTelaPedido = QStringLiteral("frmmov_pedido_compra");

// The outer join keeps a person without a city. NOME_CIDADE is then null, because joining text
// with a null gives null. TIPO_FORNECEDOR is read so that preenche_fornecedor can test the role
// without a second query.
const char* const kFornecedorPedidoSql = R"sql(SELECT P.CADASTRO, P.NOME, P.ENDERECO, P.BAIRRO, P.CEP, CI.NOME || ' - ' || CI.ESTADO NOME_CIDADE,
       P.FONE_01, P.FAX, P.TIPO_FORNECEDOR, P.FOR_OBSERVACAO
  FROM CAD_PESSOA P
  LEFT OUTER JOIN CAD_CIDADE CI ON (CI.CADASTRO = P.CIDADE)
 WHERE P.CADASTRO = :CADASTRO)sql";

// City and state stay separate columns here, unlike in the supplier's query. aplica_transportadora
// decides on TRA_INATIVO and TIPO_TRANSPORTADORA and copies only the code and the name to the
// order.
const char* const kTransportadoraPedidoSql = R"sql(SELECT P.CADASTRO, P.NOME, P.TIPO_TRANSPORTADORA, P.TRA_INATIVO, P.ENDERECO,
       P.BAIRRO, P.CEP, CI.NOME NOME_CIDADE, CI.ESTADO
  FROM CAD_PESSOA P
  LEFT OUTER JOIN CAD_CIDADE CI ON (CI.CADASTRO = P.CIDADE)
 WHERE P.CADASTRO = :CADASTRO)sql";

// The combo offers these texts in this order. novoRegistro writes "Pendente" as plain text, so
// that spelling has to change in both places or in neither.
const char* const kStatusPedido[] = {"Pendente", "Enviado", "Confirmado", "Finalizado", "Cancelado", "Orçamento"};

// Runs in the constructor's initialiser list, before the window's base exists. The pointer may
// therefore only be passed on here, not used to call the window.
forms::DeclaracaoJanelaMovimento declaracao_pedido_compra(Tfrmmov_pedido_compra* janela) {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaPedido;
    d.registro.tabela = "MOV_PEDIDO_COMPRA";
    d.registro.chave = {"EMPRESA", "NUMERO"};
    d.registro.detalhes = {"MOV_IT_PEDIDO_COMPRA"};
    d.registro.numero_gerador = true;
    d.titulo = QStringLiteral("Pedido de Compra");
    d.item = QStringLiteral("Nº do Pedido de Compra");
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que o Pedido de Compra não foi Salvo.\r\rDesejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados do Pedido de Compra foram Alterados.\r\rDesejas Realmente Sair da Tela e Desfazer "
        "as Alterações ?");
    d.grades = {declaracao_grade_itens_pedido(janela)};
    return d;
}

// Two formats come from one mask, the second being the first without its leading comma: 2 places
// give ",0.00" and "0.00", 5 places give ",0.00000" and "0.00000". The "0.00" form is also what
// the setters in the constructor compare typed text with, so the two must agree.
ui::Controle valorPedido(const char* nome, const QString& rotulo, const char* coluna, int casas = 2) {
    const QString mascara = QStringLiteral(",0.") + QString(casas, u'0');
    return ui::edit(nome, rotulo, coluna, 85).comFormato({mascara, mascara.mid(1), {}});
}

ui::Controle dataPedido(const char* nome, const QString& rotulo, const char* coluna) {
    return ui::edit(nome, rotulo, coluna, 80).comFormato({{}, {}, QStringLiteral("##/##/####")});
}

ui::Controle fonePedido(const char* nome, const QString& rotulo, const char* coluna) {
    return ui::edit(nome, rotulo, coluna, 110).comFormato({{}, {}, QStringLiteral("(##)#####-####")});
}

// A QLabel has no click signal, so the click is caught in eventFilter, which recognises the label
// by the object name given here.
QLabel* rotuloLinkPedido(QWidget* pai, const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setCursor(Qt::PointingHandCursor);
    QFont f = l->font();
    f.setBold(true);
    f.setUnderline(true);
    l->setFont(f);
    return l;
}

// The supplier's seven columns as the order keeps them (the observation apart).
void poeFornecedorPedido(db::ClientDataSet& c, const forms::LinhaCodigo& l) {
    // An empty line stands for no supplier and sets the seven columns to null, so nothing of the
    // former supplier stays behind. OBSERVACAO is left to the caller.
    if (l.empty()) {
        for (const char* f : {"FORNECEDOR", "NOME_FORNECEDOR", "ENDERECO_FORNECEDOR", "BAIRRO_FORNECEDOR",
                              "CIDADE_FORNECEDOR", "FONE_01_FORNECEDOR", "FAX_FORNECEDOR"}) {
            c.fieldByName(f).setValue(db::Value());
        }
        return;
    }
    const QString cep = forms::coluna_linha(l, "CEP").trimmed();
    const QString cidade = forms::coluna_linha(l, "NOME_CIDADE");
    c.fieldByName("FORNECEDOR").setValue(l.at(QStringLiteral("CADASTRO")));
    c.fieldByName("NOME_FORNECEDOR").setValue(forms::coluna_linha(l, "NOME"));
    c.fieldByName("ENDERECO_FORNECEDOR").setValue(forms::coluna_linha(l, "ENDERECO"));
    c.fieldByName("BAIRRO_FORNECEDOR").setValue(forms::coluna_linha(l, "BAIRRO"));
    // The order keeps postal code and city in one column: "80000-000" and "CURITIBA - PR" become
    // "80000-000 - CURITIBA - PR". With a blank postal code the city stands alone, without a
    // leading dash.
    c.fieldByName("CIDADE_FORNECEDOR").setValue(cep.isEmpty() ? cidade : forms::coluna_linha(l, "CEP") + QStringLiteral(" - ") + cidade);
    c.fieldByName("FONE_01_FORNECEDOR").setValue(forms::coluna_linha(l, "FONE_01"));
    c.fieldByName("FAX_FORNECEDOR").setValue(forms::coluna_linha(l, "FAX"));
}

// Callers take an empty line to mean that no person has this code.
forms::LinhaCodigo lePessoaPedido(const char* sql, int codigo) {
    return forms::le_linha_codigo(sql, {{"CADASTRO", db::Value(codigo)}});
}

// Tested before post() or append(), so that a record already being edited is neither appended
// twice nor a browsed one posted.
bool editandoPedido(const db::ClientDataSet& c) {
    return c.state() == db::ClientDataSet::State::Edit || c.state() == db::ClientDataSet::State::Insert;
}

}  // namespace

Tfrmmov_pedido_compra::Tfrmmov_pedido_compra(QWidget* pai)
    : forms::JanelaMovimento(declaracao_pedido_compra(this), std::make_unique<RegistroPedidoCompra>(dm->Firebird), pai) {
    // The record was created in the initialiser list above, so its concrete type is known and a
    // static cast is enough. The pointer does not own it.
    registroPedido_ = static_cast<RegistroPedidoCompra*>(&registro());
    setObjectName(kTelaPedido);
    titulo_tela_atual = windowTitle();
    carrega_dados_sessao();
    // Has to come before the lookups are installed and before findChild below, which sees only
    // widgets that already exist.
    montaLayout();

    // Supplier and carrier read themselves: the supplier's role is tested only when typed, and an
    // unknown carrier code leaves the carrier there was.
    static const std::vector<forms::MembroCodigo> membros = [] {
        std::vector<forms::MembroCodigo> l;
        forms::MembroCodigo m = forms::MembroCodigo::de("fornecedor", "FORNECEDOR", kFornecedorPedidoSql);
        m.semente = "NOME_FORNECEDOR";
        m.consulta = "frmcons_pessoa";
        m.cadastro = "frmcad_pessoa";
        m.papeis = forms::Fornecedores;
        // The list is static and shared by all windows of this class, so the function captures
        // nothing and reaches its window through c.janela(). A null code is passed on as 0.
        m.proprio = [](forms::CodigosCabecalho& c, const db::Value& codigo, bool digitado) {
            static_cast<Tfrmmov_pedido_compra*>(c.janela())->preenche_fornecedor(codigo.isNull() ? 0 : codigo.asInteger(), digitado, true);
        };
        l.push_back(m);
        m = forms::MembroCodigo::de("transportadora", "TRANSPORTADORA", kTransportadoraPedidoSql);
        m.semente = "NOME_TRANSPORTADORA";
        m.consulta = "frmcons_pessoa";
        m.cadastro = "frmcad_pessoa";
        m.papeis = forms::Transportadoras;
        m.proprio = [](forms::CodigosCabecalho& c, const db::Value& codigo, bool digitado) {
            static_cast<Tfrmmov_pedido_compra*>(c.janela())->aplica_transportadora(codigo.isNull() ? 0 : codigo.asInteger(), digitado);
        };
        l.push_back(m);
        return l;
    }();
    codigos_ = new forms::CodigosCabecalho(this, cabecalho(), [this] { return emEdicao(); }, kTelaPedido);
    codigos_->instala(membros);
    // This button has a name of its own, so it is connected by hand to the lookup of the carrier's
    // code field.
    if (auto* sp = findChild<QToolButton*>(QStringLiteral("sptransportadora"))) {
        connect(sp, &QToolButton::clicked, this, [this] {
            executa([this] {
                if (forms::CampoCodigo* c = codigos_->campo(QStringLiteral("transportadora"))) {
                    c->consulta();
                }
            });
        });
    }

    itens_ = new ItensPedidoCompra(*this);
    itens_->liga();

    db::ClientDataSet& c = cabecalho();
    // Runs just before the header is stored, so a post made by code, as in the duplication,
    // carries totals as well. A disabled btnalterar is the sign that the order is open for change;
    // when it is enabled, the stored totals are left as they are.
    c.beforePost = [this](db::ClientDataSet& cab) {
        if (!campo(QStringLiteral("btnalterar"))->isEnabled()) {
            calcula_total_pedido(cab);
        }
    };
    // The setters hang on the dataset's fields, so this is run for a dataset already open and
    // again after each opening. It captures only the window, which lets afterOpen keep a copy of
    // it.
    const auto instala = [this](db::ClientDataSet& cab) {
        for (const char* coluna : {"VALOR_DESCONTO", "VALOR_DESPESA", "VALOR_FRETE"}) {
            if (db::Field* f = cab.findField(coluna)) {
                f->onSetText = [this](db::Field& valor, const QString& t) {
                    // Typed back as the edit showed it (two decimals) or as stored: the stored
                    // amount stays.
                    const ui::NumeroEditado v = ui::numeroDaCelula(valor, t, 2);
                    // A stored 12.344 is shown with two decimals as 12.34. Leaving the field with
                    // that text must not cut the amount down to 12.34, so the text is compared
                    // with the edit format before anything is written.
                    if (!v.alterado || (!valor.isNull() && t.trimmed() == ui::textoEdicao(valor, QStringLiteral("0.00")))) {
                        return;
                    }
                    // The lines below rely on the message with true as its second argument ending
                    // the entry here, because *v.valor is read next.
                    if (!v.lido) {
                        mostra_mensagem(QStringLiteral("'") + t + QStringLiteral("' não é um número válido. Verifique..."), true);
                    }
                    valor.setValue(*v.valor);
                    // The total follows the amount at once, without waiting for the header to be
                    // posted.
                    if (!campo(QStringLiteral("btnalterar"))->isEnabled()) {
                        calcula_total_pedido(cabecalho());
                    }
                };
            }
        }
    };
    // The handler already in place is copied into the new one and called first. Replacing it
    // outright would lose whatever was attached to the opening before.
    c.afterOpen = [instala, antes = c.afterOpen](db::ClientDataSet& cab) {
        if (antes) {
            antes(cab);
        }
        instala(cab);
    };
    // A dataset that is already open has passed its afterOpen, so its fields get their setters
    // directly.
    if (c.active()) {
        instala(c);
    }

    defineTecla(Qt::Key_F12, [this] { lblduplicar_registroClick(); });
    defineTecla(Qt::Key_F2, [this] {
        abre_tela_ou_avisa(QStringLiteral("frmcons_produto_individual"), QStringLiteral("Consulta de Produtos"), this);
        apos_acao_modal();
    });
    defineTecla(Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, cabecalho()); }, Qt::ControlModifier);
}

// done() clears the same two globals; repeating it here covers a window destroyed without having
// been closed through done().
Tfrmmov_pedido_compra::~Tfrmmov_pedido_compra() {
    fornecedor_selecionado = 0;
    cds_importacao.reset();
}

PedidoCompra& Tfrmmov_pedido_compra::pedido() {
    return registroPedido_->pedido();
}

// 1 stands for a new order that gets its number at the save, 0 for a stored order on display;
// imprime_ou_envia picks the number and decides on reloading by it.
int Tfrmmov_pedido_compra::modo_inclusao() {
    return pedido().modo_inclusao;
}

QWidget* Tfrmmov_pedido_compra::primeiroCampo() const {
    return campo(QStringLiteral("edtfornecedor"));
}

// The object names given here are how the rest of the class finds its fields, through campo,
// focaCampo and eventFilter, so renaming one means changing those uses too. The fixed insert
// positions count from what the base window has already put into its layouts.
void Tfrmmov_pedido_compra::montaLayout() {
    resize(900, 600);
    ui::Formulario& f = formulario();
    QHBoxLayout* numero = layoutNumero();
    auto* sbconsulta = botaoConsulta(QStringLiteral("sbconsulta"));
    sbconsulta->setToolTip(QStringLiteral("Consulta"));
    numero->insertWidget(2, sbconsulta);
    connect(sbconsulta, &QToolButton::clicked, this, [this] { executa([this] { sbconsultaClick(); }); });
    {
        auto* h = new QHBoxLayout;
        QStringList status;
        for (const char* s : kStatusPedido) {
            // The texts hold characters beyond ASCII, as in "Orçamento", so they are decoded as
            // UTF-8 and not as Latin-1.
            status << QString::fromUtf8(s);
        }
        f.adiciona(ui::combo("cbstatus", QStringLiteral("Status"), "STATUS", 120, status), h);
        // Inserting at count() - 1 puts the combo before the row's last item, while the duplicate
        // link is then added after it.
        numero->insertLayout(numero->count() - 1, h);
        auto* duplicar = rotuloLinkPedido(this, "lblduplicar_registro", QStringLiteral("Duplicar Registro ( F12 )"));
        duplicar->installEventFilter(this);
        numero->addWidget(duplicar);
    }

    auto* topo = new QVBoxLayout;
    topo->setSpacing(2);
    layoutJanela()->insertLayout(2, topo);
    adicionaLinha(topo, {{ui::edit("edtfornecedor", QStringLiteral("Fornecedor"), "FORNECEDOR", 70),
                          ui::edit("edtnome_fornecedor", QStringLiteral("Razão Social / Nome do Fornecedor"), "NOME_FORNECEDOR", 330)
                              .maiusculas()
                              .obrigatorio(),
                          dataPedido("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO").obrigatorio(),
                          ui::edit("edtnome_contato", QStringLiteral("Nome do Contato"), "NOME_CONTATO", 170).maiusculas(),
                          fonePedido("edtfone_01_fornecedor", QStringLiteral("Fone 01"), "FONE_01_FORNECEDOR")},
                         {QStringLiteral("edtfornecedor")}});
    adicionaLinha(topo, {{ui::edit("edtendereco_fornecedor", QStringLiteral("Endereço"), "ENDERECO_FORNECEDOR", 300).maiusculas(),
                          ui::edit("edtbairro_fornecedor", QStringLiteral("Bairro"), "BAIRRO_FORNECEDOR", 180).maiusculas(),
                          ui::edit("edtcidade_fornecedor", QStringLiteral("Nome da Cidade"), "CIDADE_FORNECEDOR", 230)
                              .maiusculas()
                              .obrigatorio(),
                          fonePedido("edtfax_fornecedor", QStringLiteral("Fax"), "FAX_FORNECEDOR")},
                         {}});
    adicionaLinha(topo, {{ui::memo("meobservacao", QStringLiteral("Observações"), "OBSERVACAO", 820, 50).maiusculas()}, {}});
    // Tab goes on to the next field, as from the header's other fields, and never into the text.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(campo(QStringLiteral("meobservacao")))) {
        memo->setTabChangesFocus(true);
    }
    adicionaLinha(topo, {{ui::edit("edtforma_pagamento", QStringLiteral("Forma de Pagamento"), "FORMA_PAGAMENTO", 300).maiusculas(),
                          dataPedido("edtprevisao_entrega", QStringLiteral("Previsão Entrega"), "PREVISAO_ENTREGA"),
                          ui::edit("edttransportadora", QStringLiteral("Transportadora"), "TRANSPORTADORA", 70)},
                         {}});
    {
        // The carrier's lookup button keeps its own name; its name box is read only.
        QLayout* linha = topo->itemAt(topo->count() - 1)->layout();
        auto* h = static_cast<QHBoxLayout*>(linha);
        auto* sp = botaoConsulta(QStringLiteral("sptransportadora"));
        auto* col = new QVBoxLayout;
        col->addWidget(sp, 0, Qt::AlignBottom);
        // The position is worked out anew at each insert: the button goes in before the last item,
        // then the name box goes in between the button and that same last item.
        h->insertLayout(h->count() - 1, col);
        auto* nome = new QHBoxLayout;
        QWidget* w = f.adiciona(ui::edit("edtnome_transportadora", QStringLiteral("Nome da Transportadora"), "NOME_TRANSPORTADORA", 300), nome);
        if (ui::LigacaoCampo* lg = ui::ligacaoDe(w)) {
            lg->defineSomenteLeitura(true);
        }
        // Without focus the box is skipped by Tab and by mouse clicks, so the user never stops in
        // a field that takes no input.
        w->setFocusPolicy(Qt::NoFocus);
        h->insertLayout(h->count() - 1, nome);
    }

    auto* totais = new QVBoxLayout;
    layoutJanela()->insertLayout(layoutJanela()->count() - 1, totais);
    // Meant for amounts that are results and not input. Of the eleven in the totals block, eight
    // are closed this way; discount, expenses and freight stay open, the same three columns that
    // get setters in the constructor.
    const auto somenteLeitura = [this](const char* nome) {
        QWidget* w = campo(QString::fromLatin1(nome));
        if (ui::LigacaoCampo* lg = ui::ligacaoDe(w)) {
            lg->defineSomenteLeitura(true);
        }
        w->setFocusPolicy(Qt::NoFocus);
    };
    adicionaLinha(totais, {{valorPedido("edtbase_icms", QStringLiteral("Base Icms"), "BASE_ICMS"),
                            valorPedido("edtvalor_icms", QStringLiteral("Valor Icms"), "VALOR_ICMS"),
                            valorPedido("edtbase_ipi", QStringLiteral("Base IPI"), "BASE_IPI"),
                            valorPedido("edtvalor_ipi", QStringLiteral("Valor IPI"), "VALOR_IPI"),
                            valorPedido("edtvolume", QStringLiteral("Volume"), "VOLUME", 5),
                            valorPedido("edtcubagem", QStringLiteral("Cubagem"), "CUBAGEM", 3),
                            valorPedido("edttotal_produto", QStringLiteral("Total Produtos"), "TOTAL_PRODUTO")},
                           {}});
    adicionaLinha(totais, {{valorPedido("edtvalor_desconto", QStringLiteral("R$ Desconto"), "VALOR_DESCONTO"),
                            valorPedido("edtvalor_despesa", QStringLiteral("R$ Despesas"), "VALOR_DESPESA"),
                            valorPedido("edtvalor_frete", QStringLiteral("R$ Frete"), "VALOR_FRETE"),
                            valorPedido("edttotal_pedido", QStringLiteral("Total Pedido"), "TOTAL_PEDIDO").negrito()},
                           {}});
    for (const char* n : {"edtbase_icms", "edtvalor_icms", "edtbase_ipi", "edtvalor_ipi", "edtvolume", "edtcubagem",
                          "edttotal_produto", "edttotal_pedido"}) {
        somenteLeitura(n);
    }

    QHBoxLayout* botoes = layoutBotoes();
    // Takes a member function so that each of these buttons runs its action through executa, as
    // the other commands of the window do.
    const auto liga = [this](QPushButton* b, void (Tfrmmov_pedido_compra::*acao)()) {
        connect(b, &QPushButton::clicked, this, [this, acao] { executa([this, acao] { (this->*acao)(); }); });
    };
    // Gravar, Alterar, Imprimir, E-mail, Excluir, Limpar, Sair.
    QPushButton* imprimir = botao("btnimprimir", QStringLiteral("Imprimir"));
    QPushButton* email = botao("btnenviar_email", QStringLiteral("E-mail"));
    QPushButton* excluir = botao("btnexcluir", QStringLiteral("Excluir"));
    // The three inserts rely on their order: each takes the next position, so they stand together
    // after the first two buttons and push the rest to the right.
    botoes->insertWidget(2, imprimir);
    botoes->insertWidget(3, email);
    botoes->insertWidget(4, excluir);
    liga(imprimir, &Tfrmmov_pedido_compra::btnimprimirClick);
    liga(email, &Tfrmmov_pedido_compra::btnenviar_emailClick);
    liga(excluir, &Tfrmmov_pedido_compra::btnexcluirClick);

    // Runs last because findChildren sees only widgets that already exist, including those of the
    // base window. The direct children of the memo are included too, since a text area receives
    // part of its events in an inner viewport and not in itself.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || w->objectName() == QLatin1String("meobservacao") ||
            (w->parentWidget() && w->parentWidget()->objectName() == QLatin1String("meobservacao"))) {
            w->installEventFilter(this);
        }
    }
}

// Column 0 and the customer's order-number column follow the company's settings.
void Tfrmmov_pedido_compra::aplicaColunas() {
    // The columns are copied, the first is replaced and the whole list is handed back.
    ui::ModeloGrade& modelo = grade(0).modelo();
    std::vector<ui::ColunaGrade> colunas = modelo.colunas();
    colunas.front() = coluna_entrada_pedido();
    modelo.defineColunas(colunas);
    const db::Field* listar = dm->qryempresa.active() ? dm->qryempresa.findField("LISTAR_COMPRA_ITEM_VENDA") : nullptr;
    // The column shows only when the setting is "2". A closed company query or a missing setting
    // hides it as well. Index 11 is a position in the declared item grid, so moving columns there
    // means changing it here.
    tabela(0)->setColumnHidden(11, !(listar && listar->asString() == QLatin1String("2")));
}

void Tfrmmov_pedido_compra::showEvent(QShowEvent* e) {
    const bool primeira = !aberturaFeita_;
    // Set before any work is done, so a further show event raised while the first is being handled
    // does not repeat the setup or the import.
    aberturaFeita_ = true;
    if (primeira) {
        aplicaColunas();
    }
    forms::JanelaMovimento::showEvent(e);
    // "Excluir" follows the right to delete in every state.
    campo(QStringLiteral("btnexcluir"))->setEnabled(permite_excluir_tela);
    // The import starts only on the first showing, with no order number requested, with the
    // caller's mark in texto_retorno and with a new or open header to receive the data. On any
    // later showing the items would be added a second time.
    if (primeira && numero_documento < 1 && texto_retorno == QLatin1String("Pedido Compra") &&
        editandoPedido(cabecalho()) && emEdicao()) {
        executa([this] { importa_estoque_fornecedor(); });
    }
}

void Tfrmmov_pedido_compra::apos_acao_modal() {
    restaura_tela(dm->Firebird, *this);
}

void Tfrmmov_pedido_compra::bloqueia_registro_pedido() {
    bloqueiaRegistro();
}

// The defaults of a new order. The three amounts start at zero and not at null, so the total can
// be worked out before the user has typed any of them.
void Tfrmmov_pedido_compra::novoRegistro() {
    db::ClientDataSet& c = cabecalho();
    c.fieldByName("STATUS").setValue(QStringLiteral("Pendente"));
    c.fieldByName("EMISSAO").setValue(QDate::currentDate());
    for (const char* coluna : {"VALOR_DESCONTO", "VALOR_DESPESA", "VALOR_FRETE"}) {
        c.fieldByName(coluna).setValue(0.0);
    }
}

// Reads the person again by code and copies the data into the order. The flag digitado turns on
// the role test, and observacao decides whether the order's note is replaced by the supplier's.
void Tfrmmov_pedido_compra::preenche_fornecedor(int codigo, bool digitado, bool observacao) {
    bloqueia_registro_pedido();
    db::ClientDataSet& c = cabecalho();
    codigos_->edita();
    forms::LinhaCodigo l = lePessoaPedido(kFornecedorPedidoSql, codigo);
    // Only "2" counts as a supplier. For a typed code with any other value the line is emptied
    // after the message, so the order ends up as with an unknown code: its supplier columns are
    // cleared, not kept.
    if (!l.empty() && digitado && forms::coluna_linha(l, "TIPO_FORNECEDOR") != QLatin1String("2")) {
        mostra_mensagem(forms::coluna_linha(l, "NOME") + QStringLiteral(" não está configurado como Fornecedor. Verifique..."));
        l.clear();
    }
    poeFornecedorPedido(c, l);
    if (observacao) {
        const QString obs = forms::coluna_linha(l, "FOR_OBSERVACAO");
        // The order's note is overwritten even when the supplier has none; a blank note is stored
        // as null and not as spaces.
        c.fieldByName("OBSERVACAO").setValue(obs.trimmed().isEmpty() ? db::Value() : db::Value(obs));
    }
}

// The cases run from unknown code to active, inactive and unset flag. Say code 15 has TRA_INATIVO
// "1" and TIPO_TRANSPORTADORA "1": typed, it brings the message and clears the carrier; coming
// from a lookup, it is accepted, because the role is tested only when typed.
void Tfrmmov_pedido_compra::aplica_transportadora(int codigo, bool digitado) {
    const forms::LinhaCodigo l = lePessoaPedido(kTransportadoraPedidoSql, codigo);
    // Leaves before edita(), so a mistyped code does not even put the header into editing.
    if (l.empty() && digitado) {
        return;  // an unknown code: the carrier there was stays
    }
    codigos_->edita();
    db::ClientDataSet& c = cabecalho();
    const QString nome = forms::coluna_linha(l, "NOME");
    const QString inativo = forms::coluna_linha(l, "TRA_INATIVO");
    const auto limpa = [&c] {
        c.fieldByName("TRANSPORTADORA").setValue(db::Value());
        c.fieldByName("NOME_TRANSPORTADORA").setValue(db::Value());
    };
    if (inativo == QLatin1String("1")) {
        if (!digitado || forms::coluna_linha(l, "TIPO_TRANSPORTADORA") == QLatin1String("2")) {
            c.fieldByName("TRANSPORTADORA").setValue(codigo);
            c.fieldByName("NOME_TRANSPORTADORA").setValue(nome);
            return;
        }
        mostra_mensagem(nome + QStringLiteral(" não está configurado como Transportadora. Verifique..."));
        limpa();
        focaCampo(QStringLiteral("edttransportadora"));
        return;
    }
    // An inactive carrier is refused however it was chosen; only the wording of the message
    // differs.
    if (inativo == QLatin1String("2")) {
        mostra_mensagem(QStringLiteral("A Transportadora ") + nome +
                        (digitado ? QStringLiteral(" Encontra-se Inativo. Verifique...")
                                  : QStringLiteral(" Encontra-se Inativa. Verifique...")));
        limpa();
        return;
    }
    // Reached when no person was found or when the flag is neither "1" nor "2". A code that was
    // not typed clears the carrier, while a typed one leaves the former carrier in place.
    if (!digitado) {
        limpa();
    }
}

// Stops at the first missing field, puts the focus on it and leaves by exception, so callers may
// go on to post without testing a result.
void Tfrmmov_pedido_compra::valida_cabecalho() {
    db::ClientDataSet& c = cabecalho();
    if (verifica_campo_nao_informado(c.fieldByName("NOME_FORNECEDOR").asString().trimmed(),
                                     QStringLiteral("Nome do Fornecedor"))) {
        focaCampo(QStringLiteral("edtnome_fornecedor"));
        throw Abort();
    }
    const auto* emissao = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtemissao")));
    // Both the dataset and the text on screen are tested: the column can still hold the former
    // date while the edit shows one that is incomplete or impossible.
    if (c.fieldByName("EMISSAO").isNull() || (emissao && !ui::leData(emissao->text()))) {
        focaCampo(QStringLiteral("edtemissao"));
        mostra_mensagem(QStringLiteral("Data da Emissão do Pedido não Informado ou Inválido. Verifique..."), true);
    }
    if (verifica_campo_nao_informado(c.fieldByName("CIDADE_FORNECEDOR").asString().trimmed(),
                                     QStringLiteral("Cidade do Fornecedor"))) {
        focaCampo(QStringLiteral("edtcidade_fornecedor"));
        throw Abort();
    }
}

void Tfrmmov_pedido_compra::valida() {
    valida_cabecalho();
}

void Tfrmmov_pedido_compra::aposGravar() {
    imprime_ou_envia(false);
}

void Tfrmmov_pedido_compra::btnexcluirClick() {
    exclui_gravado(QStringLiteral("Desejas Realmente Excluir o Pedido de Compra do Fornecedor"), "NOME_FORNECEDOR",
                   QStringLiteral("Pedido de Compra"));
}

void Tfrmmov_pedido_compra::btnimprimirClick() {
    imprime_ou_envia(false);
}

void Tfrmmov_pedido_compra::btnenviar_emailClick() {
    imprime_ou_envia(true);
}

// Both work on the order as stored: a new order numbered at the save prints the one saved last
// (none right after opening), any other the one shown, which is then shown again as stored.
void Tfrmmov_pedido_compra::imprime_ou_envia(bool email) {
    const int numero = modo_inclusao() == 1 ? numero_documento : registroPedido_->numero();
    if (email) {
        registroPedido_->libera();
    }
    const pedido_compra::ResultadoPedido r =
        email ? pedido_compra::envia_email_pedido_compra(this, numero) : pedido_compra::imprime_pedido_compra(this, numero);
    apos_acao_modal();
    // An order that no longer exists clears the window, and a refusal returns to the number.
    // Otherwise a stored order is read again, while a new order being entered is left untouched.
    switch (r) {
    case pedido_compra::ResultadoPedido::Inexistente:
        btnlimparClick();
        break;
    case pedido_compra::ResultadoPedido::Recusado:
        focaCampo(QStringLiteral("edtnumero"));
        break;
    default:
        if (modo_inclusao() == 0 && numero > 0 && registroPedido_->abre({db::Value(empresa_atual), db::Value(numero)})) {
            mostraGravado();
        }
        break;
    }
}

void Tfrmmov_pedido_compra::sbconsultaClick() {
    texto_retorno = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtnumero")))->text();
    // Reset before the lookup opens, so that 0 afterwards means nothing was chosen and not the
    // result of an earlier lookup.
    codigo_retorno = 0;
    filtro_relatorio.clear();
    const bool aberta =
        abre_tela_ou_avisa(QStringLiteral("frmcons_pedido_compra"), QStringLiteral("Consulta dos Pedidos de Compra"), this);
    apos_acao_modal();
    if (!aberta || codigo_retorno == 0) {
        return;
    }
    // Pending header changes are dropped only once an order has been chosen; closing the lookup
    // without a choice leaves the entry as it was.
    cabecalho().cancel();
    if (registroPedido_->abre({db::Value(empresa_atual), db::Value(codigo_retorno)})) {
        mostraGravado();
    } else {
        btnlimparClick();
    }
}

void Tfrmmov_pedido_compra::lblduplicar_registroClick() {
    // Works only from a stored order on display: btnalterar must be enabled and the number at
    // least 1. The question comes last in the condition, so it is not asked when there is nothing
    // to duplicate.
    if (!campo(QStringLiteral("btnalterar"))->isEnabled() || registroPedido_->numero() < 1 ||
        !mostra_confirmacao(QStringLiteral("Deseja duplicar o registro selecionado?"))) {
        return;
    }
    numero_documento = registroPedido_->numero();
    // The source as stored, read before the new order empties the datasets.
    PedidoCompra origem(dm->Firebird);
    origem.abre(numero_documento);
    btnlimparClick();
    db::ClientDataSet& c = cabecalho();
    db::ClientDataSet& fonte = origem.cdspedido_compra;
    // Columns are matched by name, not by position, and those the order lacks are passed over.
    // Empty source values are skipped as well, so what the new order already holds there stays: a
    // null VALOR_FRETE does not replace a zero.
    for (int i = 0; i < fonte.fieldCount(); ++i) {
        const db::Field& f = fonte.field(i);
        const std::string nome = f.def().name;
        if (nome == "NUMERO" || nome == "STATUS" || nome == "EMISSAO" || f.isNull() || f.asString().isEmpty()) {
            continue;
        }
        if (db::Field* d = c.findField(nome)) {
            d->setValue(f.value());
        }
    }
    db::ClientDataSet& it = pedido().cdsit_pedido_compra;
    db::ClientDataSet& fonteItens = origem.cdsit_pedido_compra;
    for (fonteItens.first(); !fonteItens.eof(); fonteItens.next()) {
        it.append();
        for (int i = 0; i < fonteItens.fieldCount(); ++i) {
            const db::Field& f = fonteItens.field(i);
            const std::string nome = f.def().name;
            // The copy awaits nothing yet: what the source still awaits belongs to the source.
            if (nome == "NUMERO" || nome == "STATUS" || nome == "QUANTIDADE_COMPRADA" || f.isNull() ||
                f.asString().isEmpty()) {
                continue;
            }
            if (db::Field* d = it.findField(nome)) {
                d->setValue(f.value());
            }
        }
        it.post();
    }
    it.first();
    // Comes after the items, so if a header field is missing the copy stays on screen, unposted,
    // for the user to complete. When it passes, the post runs beforePost with the copied items
    // already in place.
    valida_cabecalho();
    if (editandoPedido(c)) {
        c.post();
    }
}

// Turns the products marked in another screen into a new order for fornecedor_selecionado. The
// header is filled, validated and posted before any item is appended; if validation fails, no item
// is brought in.
void Tfrmmov_pedido_compra::importa_estoque_fornecedor() {
    db::ClientDataSet& c = cabecalho();
    if (!editandoPedido(c)) {
        c.append();
    }
    c.fieldByName("EMISSAO").setValue(QDate::currentDate());
    // The supplier was chosen in the calling screen, so neither the role test nor the copy of the
    // supplier's note is made here.
    poeFornecedorPedido(c, lePessoaPedido(kFornecedorPedidoSql, fornecedor_selecionado));
    valida_cabecalho();
    if (editandoPedido(c)) {
        c.post();
    }
    // This copy keeps the dataset alive until the method ends, even after the global pointer has
    // been reset. Without a dataset, the order keeps just its header.
    std::shared_ptr<db::ClientDataSet> origem = cds_importacao;
    if (!origem) {
        return;
    }
    inicia_barra_progresso(origem->recordCount(), QStringLiteral("Filtrando os Produtos. Aguarde..."));
    // Its destructor runs on an exception too, so the progress bar is closed and the global
    // dataset released even when an item fails halfway.
    struct Fim {
        ~Fim() {
            cds_importacao.reset();
            finaliza_barra_progresso();
        }
    } fim;
    db::ClientDataSet& it = pedido().cdsit_pedido_compra;
    // A missing or null number counts as 0, so it can be rounded; texto below passes a null on as
    // null.
    const auto numero = [&origem](const char* coluna) {
        const db::Field* f = origem->findField(coluna);
        return f && !f->isNull() ? f->asFloat() : 0.0;
    };
    const auto texto = [&origem](const char* coluna) {
        const db::Field* f = origem->findField(coluna);
        return f ? f->value() : db::Value();
    };
    for (origem->first(); !origem->eof(); origem->next()) {
        // Advances before the mark is tested, because the bar was sized by the number of rows and
        // not by the number of marked ones.
        avanca_barra_progresso(1);
        const db::Field* marca = origem->findField("REGISTRO_SELECIONADO");
        if (!marca || marca->asString() != QLatin1String("2")) {
            continue;
        }
        it.append();
        it.fieldByName("PRODUTO").setValue(texto("PRODUTO"));
        it.fieldByName("CODIGO_BARRA").setValue(texto("CODIGO_BARRA"));
        it.fieldByName("DESCRICAO_PRODUTO").setValue(texto("DESCRICAO_PRODUTO"));
        it.fieldByName("UNIDADE_PRODUTO").setValue(texto("UNIDADE_PRODUTO"));
        it.fieldByName("QUANTIDADE").setValue(1.0);
        const double valor = arredonda_valor(numero("PRECO_CUSTO"), 4);
        it.fieldByName("VALOR").setValue(valor);
        // With a quantity of 1 the total is the unit price itself, so nothing is multiplied;
        // another starting quantity would have to enter here. A cost of 12.34567 gives VALOR
        // 12.3457 and TOTAL 12.35.
        it.fieldByName("TOTAL").setValue(arredonda_valor(valor, 2));
        it.fieldByName("ALIQUOTA_ICMS").setValue(arredonda_valor(numero("ALIQUOTA_ICMS"), 2));
        it.fieldByName("ALIQUOTA_IPI").setValue(arredonda_valor(numero("ALIQUOTA_IPI"), 2));
        it.fieldByName("PESO_BRUTO").setValue(arredonda_valor(numero("PESO_BRUTO"), 3));
        it.fieldByName("PESO_LIQUIDO").setValue(arredonda_valor(numero("PESO_LIQUIDO"), 3));
        it.fieldByName("CUBAGEM").setValue(arredonda_valor(numero("CUBAGEM"), 3));
        // Volume keeps five decimals and cubage three, matching the places shown in the totals
        // block.
        it.fieldByName("VOLUME").setValue(arredonda_valor(numero("VOLUME"), 5));
        it.post();
    }
    it.first();
}

void Tfrmmov_pedido_compra::done(int resultado) {
    forms::JanelaMovimento::done(resultado);
    if (isVisible()) {
        return;  // kept open by the closing question
    }
    // Only after the window has really closed: if the user chose to stay, the shared supplier and
    // the pending import must still be there.
    fornecedor_selecionado = 0;
    cds_importacao.reset();
    libera_memoria_processo();
}

bool Tfrmmov_pedido_compra::eventFilter(QObject* alvo, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(alvo);
    // Limits the handling to widgets of this window; a dialog opened from it is a window of its
    // own and falls through to the base class.
    if (w && w->window() == this && isAncestorOf(w)) {
        const QString nome = w->objectName();
        if (evento->type() == QEvent::MouseButtonRelease && nome == QLatin1String("lblduplicar_registro")) {
            executa([this] { lblduplicar_registroClick(); });
            return true;
        }
        const EnterMemo memo = enterMemo(w, evento);
        if (memo == EnterMemo::Segundo) {  // the second Enter in a row in the memo moves on
            focusNextChild();
            return true;
        }
        // Fora means the event does not concern the memo, so the shortcuts below cannot take a key
        // away from the text being written.
        if (evento->type() == QEvent::KeyPress && memo == EnterMemo::Fora) {
            auto* k = static_cast<QKeyEvent*>(evento);
            if (k->modifiers() == Qt::NoModifier && k->key() == Qt::Key_F4 && nome == QLatin1String("edtnumero")) {
                executa([this] { sbconsultaClick(); });
                return true;
            }
            if (k->modifiers() == Qt::NoModifier && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                nome == QLatin1String("edtvalor_frete")) {
                // The typed freight is written before the focus moves to the save button, so the
                // column and the total are up to date when the user confirms.
                if (auto* l = ui::ligacaoDe(w)) {
                    executa([l] { l->grava(); });
                }
                campo(QStringLiteral("btngravar"))->setFocus();
                return true;
            }
        }
    }
    return forms::JanelaMovimento::eventFilter(alvo, evento);
}

void registra_tela_pedido_compra() {
    // The factory builds a new window at each call and hands over its ownership.
    registerScreen(kTelaPedido, QStringLiteral("Pedido de Compra"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<Tfrmmov_pedido_compra>(pai); });
}

}  // namespace zx
