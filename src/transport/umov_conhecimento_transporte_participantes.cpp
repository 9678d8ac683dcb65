// The CT-e window's parties: sender, recipient, dispatcher, receiver and service taker copied
// from the person registration by one table of columns, the taker kept in step with the party
// named as taker, the recipient's checks after its lookup, and the insurer.

#include "transport/umov_conhecimento_transporte.h"
#include "transport/rotinas_transporte.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/campo_codigo.h"
#include "forms/codigos_cabecalho.h"
#include "platform/ui/abort.h"
#include "platform/ui/janela.h"
#include "sales/dados_cliente_nfe.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include <utility>

namespace zx::transporte {
namespace {

// Ties a party's code column to the text that names it as taker and to its widgets. For the
// dispatcher, EXPEDIDOR is the column, the suffix of columns such as NOME_EXPEDIDOR, and the role
// string the loading methods take.
struct PapelParticipanteCte {
    const char* papel;         // the code column, and the suffix of the party's other columns
    const char* tipo_tomador;  // the TIPO_TOMADOR naming this party as taker (the taker: none)
    const char* nome;          // its code field is "edt" + nome, its lookup button "sb" + nome
};

// The role strings passed around the window must match the first entry exactly. The second is
// compared with the text stored in TIPO_TOMADOR, accent included. The taker's own null there is
// what stops carregaParticipante from copying the taker onto itself again.
const PapelParticipanteCte kPapeisParticipanteCte[] = {
    {"REMETENTE", "Remetente", "remetente"}, {"DESTINATARIO", "Destinatário", "destinatario"},
    {"EXPEDIDOR", "Expedidor", "expedidor"}, {"RECEBEDOR", "Recebedor", "recebedor"},
    {"TOMADOR", nullptr, "tomador"},
};


// The recipient's delivery place.
const std::pair<const char*, const char*> kEntregaDestinatarioCte[] = {
    {"LOCAL_ENTREGA", "CLI_LOCAL_ENTREGA"},
    {"ENDERECO_ENTREGA", "CLI_ENDERECO_ENTREGA"},
    {"NUMERO_ENDERECO_ENTREGA", "CLI_NUMERO_ENDERECO_ENTREGA"},
    {"BAIRRO_ENTREGA", "CLI_BAIRRO_ENTREGA"},
    {"CEP_ENTREGA", "CLI_CEP_ENTREGA"},
    {"CIDADE_ENTREGA", "CLI_CIDADE_ENTREGA"},
    {"NOME_CIDADE_ENTREGA", "NOME_CIDADE_ENTREGA"},
    {"ESTADO_ENTREGA", "ESTADO_ENTREGA"},
    {"CNPJ_CPF_ENTREGA", "CLI_CNPJ_CPF_LOCAL_ENTREGA"},
};

// Looks a role up by its code column. The roles come from literals in the code and not from the
// user, so an unknown one is a programming error and throws instead of being ignored.
const PapelParticipanteCte& papel_participante_cte(const QString& papel) {
    for (const PapelParticipanteCte& p : kPapeisParticipanteCte) {
        if (papel == QLatin1String(p.papel)) {
            return p;
        }
    }
    throw std::invalid_argument("papel de participante do CT-e desconhecido: " +
                                papel.toStdString());
}

// The party that a TIPO_TOMADOR text points to, or null when it points to none, as with "Outro" or
// an empty text. The taker's entry has no such text and is skipped before the comparison.
const PapelParticipanteCte* papel_tomador_cte(const QString& tipo_tomador) {
    for (const PapelParticipanteCte& p : kPapeisParticipanteCte) {
        if (p.tipo_tomador && tipo_tomador == QString::fromUtf8(p.tipo_tomador)) {
            return &p;
        }
    }
    return nullptr;
}

// Joins a prefix to a role: "IE_RG_" and "TOMADOR" give IE_RG_TOMADOR.
std::string coluna_participante_cte(const char* prefixo, const char* papel) {
    return std::string(prefixo) + papel;
}

// Null, empty and blank-padded texts come out alike, so the comparisons of states and taker types
// below need no null checks of their own.
QString texto_participante_cte(const db::Field& f) {
    return f.isNull() ? QString() : f.asString().trimmed();
}

// A null code becomes 0, which carregaParticipante takes as "no person" and answers by clearing
// the party.
int codigo_participante_cte(const db::Value& v) {
    return v.isNull() ? 0 : v.asInteger();
}

// A column absent from the person's row gives a null value instead of an error.
db::Value valor_pessoa_cte(const DadosClienteNfe& pessoa, const char* coluna) {
    const auto i = pessoa.find(QString::fromLatin1(coluna));
    return i == pessoa.end() ? db::Value() : i->second;
}

// Parties are customers, suppliers or agreements; the insurer a customer or a supplier.
constexpr int kPessoasParticipanteCte = forms::Clientes | forms::Fornecedores | forms::Convenios;
constexpr int kPessoasSeguradoraCte = forms::Clientes | forms::Fornecedores;

}  // namespace

// The public form warns about a blocked person. The private overload lets a caller silence that
// when the same person has already been announced.
bool Tfrmmov_conhecimento_transporte::CarregaParticipante(int codigo, const QString& papel) {
    return carregaParticipante(codigo, papel, true);
}

// Fills one party from the registration, then whatever hangs on that party: the final-consumer
// mark for the taker, the delivery place and the nature of operation for the recipient, and the
// taker itself when TIPO_TOMADOR names this party. Returns false, with the party cleared, when the
// code is zero, negative or matches nobody.
bool Tfrmmov_conhecimento_transporte::carregaParticipante(int codigo, const QString& papel,
                                                          bool avisa) {
    const PapelParticipanteCte& p = papel_participante_cte(papel);
    // Reading a person retakes the lock of a stored CT-e being changed.
    bloqueiaRegistro();
    // Codes of zero or less are not looked up, and the empty row then takes the same path as a
    // person not found.
    const DadosClienteNfe pessoa = codigo > 0 ? le_dados_cliente_nfe(codigo) : DadosClienteNfe{};
    if (pessoa.empty()) {
        LimpaParticipante(papel);
        return false;
    }
    // A row already being inserted or edited is left in that state; one that is merely shown has
    // to enter edit before its fields can be set.
    db::ClientDataSet& c = cabecalho();
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    c.fieldByName(p.papel).setValue(codigo);
    copia_pessoa_participante(c, pessoa, p.papel);
    const bool destinatario = papel == QLatin1String("DESTINATARIO");
    const bool tomador = papel == QLatin1String("TOMADOR");
    if (tomador) {
        poe_valor_cortado(c.fieldByName("CONSUMIDOR_FINAL"),
                             valor_pessoa_cte(pessoa, "CONSUMIDOR_FINAL"));
    }
    if (destinatario) {
        for (const auto& [coluna, origem] : kEntregaDestinatarioCte) {
            poe_valor_cortado(c.fieldByName(coluna), valor_pessoa_cte(pessoa, origem));
        }
        const QString interna = dm->qryempresa.fieldByName("CFOP_CTE_INTERNA").asString().trimmed();
        const QString externa = dm->qryempresa.fieldByName("CFOP_CTE_EXTERNA").asString().trimmed();
        // With both codes blank in the company's row, the nature already on the CT-e is left
        // alone. Otherwise the states decide: sender in SP and recipient in RJ applies
        // CFOP_CTE_EXTERNA, both in SP applies CFOP_CTE_INTERNA. The sender's state is read from
        // the header, so code that fills both parties loads the sender first.
        if (!interna.isEmpty() || !externa.isEmpty()) {
            const bool fora = texto_participante_cte(c.fieldByName("ESTADO_DESTINATARIO")) !=
                              texto_participante_cte(c.fieldByName("ESTADO_REMETENTE"));
            AplicaNaturezaOperacao(fora ? externa : interna);
        }
    }
    // Remembers that the warning was given here, for the taker's copy further down.
    bool avisou = false;
    // The block concerns the recipient and the taker. A blocked sender, dispatcher or receiver
    // passes without a message in that role, but is announced if TIPO_TOMADOR makes the same
    // person the taker. The warning does not undo the choice.
    if ((destinatario || tomador) && avisa &&
        forms::coluna_linha(pessoa, "CLI_BLOQUEAR_VENDA_CREDIARIO") == QLatin1String("2")) {
        mostra_mensagem(QStringLiteral("Cliente Bloqueado. Motivo: \r\r") +
                        forms::coluna_linha(pessoa, "CLI_MOTIVO_CLIENTE_BLOQUEADO"));
        avisou = true;
    }
    // The same person as taker is told about once.
    if (p.tipo_tomador && texto_participante_cte(c.fieldByName("TIPO_TOMADOR")) ==
                              QString::fromUtf8(p.tipo_tomador)) {
        // Goes one level deep at most, because the TOMADOR entry has no tipo_tomador. If a blocked
        // recipient is also the taker, avisou is true by now and this second load stays silent.
        carregaParticipante(codigo, QStringLiteral("TOMADOR"), avisa && !avisou);
    }
    mostraInscricoesParticipantes();
    return true;
}

// Empties the party's code and the columns copied with it, and puts a row that is merely shown
// into edit first. It doesn't touch TIPO_TOMADOR, so the named taker type survives the clearing of
// a party.
void Tfrmmov_conhecimento_transporte::LimpaParticipante(const QString& papel) {
    const PapelParticipanteCte& p = papel_participante_cte(papel);
    db::ClientDataSet& c = cabecalho();
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    c.fieldByName(p.papel).clear();
    limpa_pessoa_participante(c, p.papel);
    // The delivery place was copied from the recipient's registration and would otherwise keep
    // pointing to the person just removed.
    if (papel == QLatin1String("DESTINATARIO")) {
        for (const auto& [coluna, origem] : kEntregaDestinatarioCte) {
            c.fieldByName(coluna).clear();
        }
        c.fieldByName("CONSUMIDOR_FINAL").clear();
    }
    mostraInscricoesParticipantes();
}

// The recipient's lookup button: the lookup first, then the financial situation, then the data an
// electronic invoice needs. Stopping at a later step leaves the chosen recipient in the header.
void Tfrmmov_conhecimento_transporte::sbdestinatarioClick() {
    // Reset before the lookup because the field's callback in montaParticipantes sets it when a
    // person was really loaded. A lookup closed without a choice therefore stays false and ends
    // here, instead of checking the previous recipient again.
    participanteEscolhido_ = false;
    camposParticipantes_.at(QStringLiteral("destinatario"))->consulta();
    if (!participanteEscolhido_) {
        return;
    }
    const int destinatario =
        codigo_participante_cte(cabecalho().fieldByName("DESTINATARIO").value());
    // A customer the financial situation holds back stays chosen, and nothing more is asked.
    const bool liberado = situacao_financeira_liberada(destinatario, this);
    // Put back to zero ahead of both ways out, so that no customer remains selected for a screen
    // opened later.
    cliente_selecionado = 0;
    if (!liberado) {
        return;
    }
    if (!verifica_parametro_empresa(QStringLiteral("UTILIZA_NFE"))) {
        return;
    }
    // An empty answer means that nothing is missing and there is no registration to complete.
    const QString falta = dados_faltantes_cliente_nfe(le_dados_cliente_nfe(destinatario), false);
    if (falta.isEmpty()) {
        return;
    }
    // The registration may be left on another person, so the code it returns is the one loaded. It
    // is reloaded even when unchanged, to bring the completed data into the header. The blocked
    // warning is repeated just for a different code, the first one having been announced at its
    // choice.
    const int deixado = cadastra_dados_faltantes_cliente_nfe(destinatario, falta, this);
    carregaParticipante(deixado, QStringLiteral("DESTINATARIO"), deixado != destinatario);
}

// Runs in place of the field's plain assignment, so it has to store the text itself; setValue
// doesn't come back here.
void Tfrmmov_conhecimento_transporte::tomadorEscolhido(db::Field& f, const QString& texto) {
    const QString tipo = texto.trimmed();
    // Choosing the type already stored leaves the taker's columns as they are.
    if (tipo == texto_participante_cte(f)) {
        return;
    }
    f.setValue(tipo.isEmpty() ? db::Value() : db::Value(tipo));
    // The taker becomes a copy of the named party as it stands now. If that party has no code yet,
    // 0 is passed and the taker is cleared; loading the party later fills both, through the last
    // step of carregaParticipante.
    if (const PapelParticipanteCte* p = papel_tomador_cte(tipo)) {
        // "Outro" names no party of the CT-e, so the previous taker is dropped and a new code is
        // awaited. Other texts leave the taker alone.
        CarregaParticipante(codigo_participante_cte(cabecalho().fieldByName(p->papel).value()),
                            QStringLiteral("TOMADOR"));
    } else if (tipo == QLatin1String("Outro")) {
        LimpaParticipante(QStringLiteral("TOMADOR"));
    }
}

// Stores the service type, an empty text as null, and drops what a "Normal" service cannot carry.
void Tfrmmov_conhecimento_transporte::tipoServicoEscolhido(db::Field& f, const QString& texto) {
    f.setValue(texto.trimmed().isEmpty() ? db::Value() : db::Value(texto.trimmed()));
    // Without a redispatch or subcontracting there is no dispatcher, receiver or previous document.
    if (texto_participante_cte(f) != QLatin1String("Normal")) {
        return;
    }
    // Code 0 clears the party by way of the loading method, which also retakes the lock; calling
    // LimpaParticipante directly would not.
    CarregaParticipante(0, QStringLiteral("EXPEDIDOR"));
    CarregaParticipante(0, QStringLiteral("RECEBEDOR"));
    cabecalho().fieldByName("CHAVE_ACESSO_DOC_ANTERIOR").clear();
}

// The insurer is a code and a name, without the address and tax columns of a party, and so has its
// own small query instead of an entry in the table of roles.
void Tfrmmov_conhecimento_transporte::seguradoraEscolhida(const db::Value& codigo) {
    bloqueiaRegistro();
    const forms::LinhaCodigo l =
        codigo.isNull()
            ? forms::LinhaCodigo{}
            : forms::le_linha_codigo("SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO",
                                     {{"CADASTRO", codigo}});
    db::ClientDataSet& c = cabecalho();
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    // Code and name change together: a code that finds no person clears both, so the name of an
    // earlier insurer can't stay beside an unknown code.
    c.fieldByName("SEGURADORA").setValue(l.empty() ? db::Value() : codigo);
    poe_valor_cortado(c.fieldByName("NOME_SEGURADORA"),
                         l.empty() ? db::Value() : valor_pessoa_cte(l, "NOME"));
}

// Refreshes the state registrations shown for the recipient and the taker. They are worked out
// from TIPO_IE_ and IE_RG_ of the role and are not bound to a column, hence the call after a load,
// a clear or an opening.
void Tfrmmov_conhecimento_transporte::mostraInscricoesParticipantes() {
    db::ClientDataSet& c = cabecalho();
    // A row still being inserted may not count as a record yet, so the state is tested beside
    // isEmpty. With no row the fields are blanked instead of keeping the last CT-e's text.
    const bool linha =
        c.active() && (!c.isEmpty() || c.state() == db::ClientDataSet::State::Insert);
    for (const char* papel : {"DESTINATARIO", "TOMADOR"}) {
        auto* e = qobject_cast<QLineEdit*>(
            campo(QStringLiteral("edtie_rg_") + QString::fromLatin1(papel).toLower()));
        // A field that isn't on the window is passed over.
        if (!e) {
            continue;
        }
        e->setText(linha ? obtem_ie_destinatario(texto_participante_cte(c.fieldByName(
                                                     coluna_participante_cte("TIPO_IE_", papel))),
                                                 texto_participante_cte(c.fieldByName(
                                                     coluna_participante_cte("IE_RG_", papel))))
                         : QString());
        // Shown from its start, not scrolled to its tail.
        e->setCursorPosition(0);
    }
}

// Builds the insurer, taker and redispatch pages and attaches a code lookup to the parties and the
// insurer. The pages must already exist under these names with a vertical box layout: the search
// and the cast are not checked.
void Tfrmmov_conhecimento_transporte::montaParticipantes() {
    const auto pagina = [this](const char* nome) {
        return static_cast<QVBoxLayout*>(findChild<QWidget*>(QString::fromLatin1(nome))->layout());
    };
    adicionaLinha(
        pagina("tsseguradora"),
        {{ui::edit("edtseguradora", QStringLiteral("Seguradora"), "SEGURADORA", 70),
          ui::edit("edtnome_seguradora", QStringLiteral("Nome da Seguradora"), "NOME_SEGURADORA",
                   300),
          ui::combo("cbresponsavel_seguradora", QStringLiteral("Responsável"),
                    "RESPONSAVEL_SEGURADORA", 150,
                    {QStringLiteral("Remetente"), QStringLiteral("Expedidor"),
                     QStringLiteral("Recebedor"), QStringLiteral("Destinatário"),
                     QStringLiteral("Emitente do CT-e"), QStringLiteral("Tomador de Serviço")}),
          ui::edit("edtnumero_apolice", QStringLiteral("Número da Apólice"), "NUMERO_APOLICE",
                   150)},
         {QStringLiteral("edtseguradora")}});
    adicionaLinha(
        pagina("tstomador"),
        {{ui::edit("edttomador", QStringLiteral("Tomador"), "TOMADOR", 70),
          ui::edit("edtnome_tomador", QStringLiteral("Razão Social / Nome do Tomador"),
                   "NOME_TOMADOR", 300),
          ui::edit("edtcnpj_cpf_tomador", QStringLiteral("Cnpj / Cpf"), "CNPJ_CPF_TOMADOR", 130)},
         {QStringLiteral("edttomador")}});
    QBoxLayout* tomador = pagina("tstomador");
    adicionaLinha(
        tomador,
        {{ui::edit("edtendereco_tomador", QStringLiteral("Endereço"), "ENDERECO_TOMADOR", 250),
          ui::edit("edtnome_cidade_tomador", QStringLiteral("Cidade"), "NOME_CIDADE_TOMADOR", 180),
          ui::edit("edtestado_tomador", QStringLiteral("UF"), "ESTADO_TOMADOR", 30)}});
    // Takes the last item of the page, the row just added, to put the registration beside the
    // state. It has to come before addStretch, after which the last item would be a spacer without
    // a layout.
    exibicao(static_cast<QBoxLayout*>(tomador->itemAt(tomador->count() - 1)->layout()),
             "edtie_rg_tomador", QStringLiteral("Insc. Estadual"), 110);
    tomador->addStretch();
    adicionaLinha(
        pagina("tsredespacho"),
        {{ui::edit("edtexpedidor", QStringLiteral("Expedidor Doc. "), "EXPEDIDOR", 70),
          ui::edit("edtnome_expedidor", QStringLiteral("Nome do Expedidor"), "NOME_EXPEDIDOR", 250),
          ui::edit("edtrecebedor", QStringLiteral("Recebedor Doc. "), "RECEBEDOR", 70),
          ui::edit("edtnome_recebedor", QStringLiteral("Nome do Recebedor"), "NOME_RECEBEDOR",
                   250)},
         {QStringLiteral("edtexpedidor"), QStringLiteral("edtrecebedor")}});
    adicionaLinha(pagina("tsredespacho"),
                  {{ui::edit("edtchave_acesso_doc_anterior",
                             QStringLiteral("Chave de Acesso do Documento Anterior ao Redespacho"),
                             "CHAVE_ACESSO_DOC_ANTERIOR", 330)}});
    exibicoes_movimento(*this,
                        {"edtnome_seguradora", "edtnome_tomador", "edtcnpj_cpf_tomador",
                         "edtendereco_tomador", "edtnome_cidade_tomador", "edtestado_tomador",
                         "edtie_rg_tomador", "edtnome_expedidor", "edtnome_recebedor"});

    // Each party's code and the insurer's: typed, F4 or "Consulta" (the lookup seeded with the name
    // shown, only while the CT-e is being changed), F3 the person registration on it.
    const auto editavel = [this] { return emEdicao() && permite_gravar_tela; };
    // Wires one code field to the person lookup and registration. `nome` selects the widgets, so
    // "tomador" means edttomador, edtnome_tomador and sbtomador; `coluna` is the header column and
    // `pessoas` the kinds of person offered.
    const auto liga = [this, &editavel](const char* nome, const char* coluna, int pessoas,
                                        std::function<void(const db::Value&)> aplica) {
        forms::Catalogo cat;
        cat.tela_consulta = QStringLiteral("frmcons_pessoa");
        cat.tela_cadastro = QStringLiteral("frmcad_pessoa");
        cat.pelo_campo = true;
        cat.semente = [this, nome_campo = QStringLiteral("edtnome_") + QString::fromLatin1(nome)] {
            auto* e = qobject_cast<QLineEdit*>(campo(nome_campo));
            return e ? e->text() : QString();
        };
        cat.antes_consulta = [pessoas] { forms::define_filtro_pessoa(pessoas); };
        // Hands the current code to the registration through the shared cliente_selecionado, or 0
        // when the header is closed or the column is null.
        cat.antes_cadastro = [this, coluna] {
            db::ClientDataSet& c = cabecalho();
            cliente_selecionado =
                c.active() ? codigo_participante_cte(c.fieldByName(coluna).value()) : 0;
        };
        cat.aplica = [aplica = std::move(aplica)](const db::Value& codigo, bool) {
            aplica(codigo);
        };
        const QString n = QString::fromLatin1(nome);
        auto* e = qobject_cast<QLineEdit*>(campo(QStringLiteral("edt") + n));
        // Kept by name because the buttons find their field here with at(), which throws for a
        // name that was not wired.
        camposParticipantes_[n] = new forms::CampoCodigo(this, e, nullptr, cabecalho(), coluna, "",
                                                         std::move(cat), editavel);
        // The button is optional. The recipient's goes through sbdestinatarioClick for the extra
        // checks, the others straight to the lookup.
        if (auto* b = findChild<QToolButton*>(QStringLiteral("sb") + n)) {
            connect(b, &QToolButton::clicked, this, [this, n] {
                ui::Janela::executa([this, n] {
                    if (n == QLatin1String("destinatario")) {
                        sbdestinatarioClick();
                    } else {
                        camposParticipantes_.at(n)->consulta();
                    }
                });
            });
        }
    };
    for (const PapelParticipanteCte& p : kPapeisParticipanteCte) {
        liga(p.nome, p.papel, kPessoasParticipanteCte,
             [this, papel = QString::fromLatin1(p.papel)](const db::Value& v) {
                 // The result is kept for sbdestinatarioClick, which reads it as soon as the
                 // lookup returns.
                 participanteEscolhido_ =
                     carregaParticipante(codigo_participante_cte(v), papel, true);
             });
    }
    liga("seguradora", "SEGURADORA", kPessoasSeguradoraCte,
         [this](const db::Value& v) { seguradoraEscolhida(v); });
}

// Attaches the handlers that keep the taker and the service type in step with the other columns.
void Tfrmmov_conhecimento_transporte::ligaParticipantes() {
    // Fields are made again at each opening: the handlers follow them.
    const auto liga = [this] {
        db::ClientDataSet& c = cabecalho();
        c.fieldByName("TIPO_TOMADOR").onSetText = [this](db::Field& f, const QString& t) {
            tomadorEscolhido(f, t);
        };
        c.fieldByName("TIPO_SERVICO_CTE").onSetText = [this](db::Field& f, const QString& t) {
            tipoServicoEscolhido(f, t);
        };
    };
    db::ClientDataSet& c = cabecalho();
    // The earlier afterOpen is kept and runs first; assigning over it would silently drop whatever
    // was attached before.
    c.afterOpen = [this, liga, antes = c.afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        liga();
        mostraInscricoesParticipantes();
    };
    // A header that is already open won't call afterOpen until its next opening, so its fields are
    // wired now.
    if (c.active()) {
        liga();
    }
    mostraInscricoesParticipantes();
}

}  // namespace zx::transporte
