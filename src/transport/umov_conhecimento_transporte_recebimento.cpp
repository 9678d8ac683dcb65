// The CT-e window's own runs of the carrier edition: one priced CT-e per invoice of a goods
// receipt, each saved with the receipt row that points to it and then generated, and the copy of
// an authorised CT-e for a collection or a redelivery with the extra charge of its postcode range.

#include "transport/umov_conhecimento_transporte.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/ui/abort.h"
#include "transport/frete_faixa_cep.h"
#include "transport/gera_xml_cte.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimer>

#include <cmath>
#include <set>
#include <string>

namespace zx::transporte {
namespace {

// The receipt's invoices with what their CT-e is made of: the purchase invoice, the sender's and
// the recipient's names, the recipient's postcode and the status of the CT-e the row points to.
const char* const kSqlNotasGeracaoCte =
    R"sql(SELECT I.EMPRESA, I.NUMERO, I.SEQ, I.IDENTIFICACAO_ARQUIVO_XML, I.SERIE_CONHECIMENTO, I.NUMERO_CONHECIMENTO,
       N.SERIE_NOTA_FISCAL, N.NUMERO_NOTA_FISCAL, N.TOTAL_NOTA, N.FORNECEDOR, N.DESTINATARIO, N.PESO_BRUTO, N.CUBAGEM,
       N.FONE_01_DESTINATARIO, N.ENDERECO_DESTINATARIO, N.NUMERO_ENDERECO_DESTINATARIO, N.BAIRRO_DESTINATARIO,
       N.CIDADE_DESTINATARIO, F.NOME AS NOME_FORNECEDOR, D.NOME AS NOME_DESTINATARIO, D.CEP AS CEP_DESTINATARIO,
       C.STATUS AS STATUS_CTE, R.TOMADOR, R.TIPO_SERVICO_CTE
  FROM MOV_IT_RECEBIMENTO_MERCAD_NOTA I
  JOIN MOV_RECEBIMENTO_MERCADORIA R ON R.EMPRESA = I.EMPRESA AND R.NUMERO = I.NUMERO
  LEFT JOIN MOV_NOTA_FISCAL_COMPRA N ON N.EMPRESA = I.EMPRESA AND N.NUMERO = I.NUMERO_LANCAMENTO_COMPRA
  LEFT JOIN CAD_PESSOA F ON F.CADASTRO = N.FORNECEDOR
  LEFT JOIN CAD_PESSOA D ON D.CADASTRO = N.DESTINATARIO
  LEFT JOIN MOV_CONHECIMENTO_TRANSPORTE C ON C.EMPRESA = I.EMPRESA AND C.SERIE = I.SERIE_CONHECIMENTO
       AND C.NUMERO = I.NUMERO_CONHECIMENTO
 WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO
 ORDER BY I.SEQ)sql";

// Besides the whole row, the access key comes as text under a second name that is not a header
// column. The copy by name therefore passes over it, and ClonaCTe stores it as ARQUIVO_ORIGEM.
const char* const kSqlCteOrigemCopia =
    R"sql(SELECT C.*, CAST(C.IDENTIFICACAO_ARQUIVO_XML_CTE AS VARCHAR(60)) AS CHAVE_ACESSO_ORIGEM
  FROM MOV_CONHECIMENTO_TRANSPORTE C
 WHERE C.EMPRESA = :EMPRESA AND C.SERIE = :SERIE AND C.NUMERO = :NUMERO)sql";

// Read in SEQ order so that the copy appends the lines in the order of the source.
const char* const kSqlDocumentosOrigemCopia = R"sql(SELECT * FROM MOV_IT_CONHECIMENTO_TRANSPORTE
 WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO ORDER BY SEQ)sql";

const char* const kSqlValoresOrigemCopia = R"sql(SELECT * FROM MOV_IT_CONHECIMENTO_VALOR
 WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO ORDER BY SEQ)sql";

QString textoGeracao(const db::Field& f) {
    return f.isNull() ? QString() : f.asString().trimmed();
}

int inteiroGeracao(const db::Field& f) {
    return f.isNull() ? 0 : f.asInteger();
}

bool editandoGeracao(const db::ClientDataSet& ds) {
    return ds.state() == db::ClientDataSet::State::Edit ||
           ds.state() == db::ClientDataSet::State::Insert;
}

// Safe to repeat: a row already in edit or insert is left alone. The steps below call it again
// after calls that may have posted the header.
void editaGeracao(db::ClientDataSet& ds) {
    if (ds.state() == db::ClientDataSet::State::Browse) {
        ds.edit();
    }
}

// A text cut to its column, as a party's columns are filled.
void poeTextoGeracao(db::Field& f, const QString& v) {
    // An empty text is stored as null.
    if (v.isEmpty()) {
        f.clear();
        return;
    }
    // A size of zero means no limit. With a column of 10, a text of 14 characters keeps its first
    // 10.
    f.setValue(f.size() > 0 && v.size() > f.size() ? v.left(f.size()) : v);
}

// A CT-e row of the source, read by name.
struct LeituraCteOrigem {
    // Declared before the rows that point to it, so it is built first and destroyed last. The rows
    // hold its address, so an object of this type must stay where it was made.
    db::Provider provedor;
    db::ClientDataSet linhas;
    LeituraCteOrigem(const char* tabela, const char* sql, int serie, int numero)
        : provedor(dm->Firebird, tabela) {
        provedor.setSql(sql);
        provedor.param("EMPRESA") = empresa_atual;
        provedor.param("SERIE") = serie;
        provedor.param("NUMERO") = numero;
        linhas.setProvider(&provedor);
        linhas.open();
    }
};

// Every column of the current source row into the appended row, but those named.
void copiaLinhasOrigem(db::ClientDataSet& origem, db::ClientDataSet& destino) {
    // The key is left out because the appended row belongs to another CT-e. SEQ is not in the set,
    // so the lines keep the sequence of the source.
    static const std::set<std::string> chave{"EMPRESA", "SERIE", "NUMERO"};
    for (origem.first(); !origem.eof(); origem.next()) {
        destino.append();
        for (int i = 0; i < destino.fieldCount(); ++i) {
            db::Field& f = destino.field(i);
            if (chave.count(f.fieldName()) == 0) {
                // A column that the source lacks keeps whatever the append gave it.
                if (db::Field* o = origem.findField(f.fieldName())) {
                    f.setValue(o->value());
                }
            }
        }
        destino.post();
    }
}

}  // namespace

// The receipt's invoice rows: read with their purchase invoice, and each written with its CT-e,
// pointing to the number the CT-e took in that save.
struct Tfrmmov_conhecimento_transporte::NotasRecebimentoCte {
    // The provider and its rows stay alive between runs; a new run changes the parameters and
    // reopens them.
    db::Provider provedor{dm->Firebird, "MOV_IT_RECEBIMENTO_MERCAD_NOTA"};
    db::ClientDataSet notas;
};

// With a receipt number given, showing the window is what starts the generation.
void Tfrmmov_conhecimento_transporte::showEvent(QShowEvent* evento) {
    forms::JanelaMovimento::showEvent(evento);
    // A window can be shown more than once, and the run belongs to the first time. The flag is set
    // before the run starts, so a show event arriving meanwhile does not start a second one.
    if (mostradaRecebimento_) {
        return;
    }
    mostradaRecebimento_ = true;
    if (NumeroRecebimento > 0 && verifica_edicao_cargas()) {
        executa([this] { geraAoMostrar(); });
    }
}

// Runs the generation, reports the outcome and closes the window.
void Tfrmmov_conhecimento_transporte::geraAoMostrar() {
    // A user refused the screen has been told so and the window is closing; one who may only
    // look at it writes no CT-e either.
    if (!permite_gravar_tela && tela_sistema_atual == 0) {
        return;
    }
    // Without permission to save, the run isn't attempted and the message says that nothing was
    // generated.
    const bool gerou = permite_gravar_tela && GeraCTesRecebimento(NumeroRecebimento);
    mostra_mensagem(
        gerou ? QStringLiteral(
                    "CT-es gerados com sucesso, acesse a tela de gerenciamento para enviar.")
              : QStringLiteral("Nenhum CT-e foi gerado. Verifique..."));
    NumeroRecebimento = 0;
    // Queued for the event loop, so the dialog closes after its show event has finished and not in
    // the middle of it.
    QTimer::singleShot(0, this, &QDialog::reject);
}

// Makes or rebuilds one CT-e for each invoice row not yet authorised or cancelled, saving them one
// by one. False means that no row needed one. A refused save or a failed document leaves by Abort,
// which ends the run with the earlier CT-es already stored.
bool Tfrmmov_conhecimento_transporte::GeraCTesRecebimento(int numero) {
    btnlimparClick();
    // The provider and its callbacks are set up once and reused by later runs of the same window.
    if (!notasRecebimento_) {
        notasRecebimento_ = std::make_shared<NotasRecebimentoCte>();
        notasRecebimento_->provedor.setSql(kSqlNotasGeracaoCte);
        notasRecebimento_->notas.setProvider(&notasRecebimento_->provedor);
        // Each row points to the CT-e as the save numbered it.
        notasRecebimento_->provedor.beforeUpdateRecord = [this](db::Provider&,
                                                                db::DeltaRecord& delta,
                                                                db::UpdateKind tipo, bool&) {
            // Runs while the save writes the row. preparaCteRecebimento has filled in the number
            // known before the save; the header's values at this moment replace it, so the receipt
            // points to the number really taken.
            if (tipo == db::UpdateKind::Modify) {
                delta.setNewValue("SERIE_CONHECIMENTO", cabecalho().fieldByName("SERIE").value());
                delta.setNewValue("NUMERO_CONHECIMENTO", cabecalho().fieldByName("NUMERO").value());
            }
        };
        // A pointer is written only with the CT-e it was set for: opening or clearing another
        // drops it.
        static_cast<forms::RegistroProprioMovimento&>(registro()).aoAbrir = [this] {
            // The receipt rows may not be open when the window opens a CT-e.
            if (notasRecebimento_ && notasRecebimento_->notas.active()) {
                forms::descarta_pendentes(notasRecebimento_->notas);
            }
        };
    }
    db::ClientDataSet& notas = notasRecebimento_->notas;
    notas.close();
    notasRecebimento_->provedor.param("EMPRESA") = empresa_atual;
    notasRecebimento_->provedor.param("NUMERO") = numero;
    notas.open();
    // From here to the matching call with null, a save of the CT-e also writes the pending receipt
    // rows, so CT-e and pointer are stored together.
    gravaJunto(&notas);

    int gerados = 0;
    // Counted once and walked by position, since the loop edits the rows and opening a CT-e may
    // discard pending changes in them.
    const int total = notas.recordCount();
    for (int i = 1; i <= total; ++i) {
        notas.setRecNo(i);
        const QString status = textoGeracao(notas.fieldByName("STATUS_CTE"));
        // These two are left untouched and are not counted as generated. A receipt whose rows are
        // all in this state gives false.
        if (status == QLatin1String("CTE Autorizada") || status == QLatin1String("CTE Cancelada")) {
            continue;
        }
        const int serie = inteiroGeracao(notas.fieldByName("SERIE_CONHECIMENTO"));
        const int existente = inteiroGeracao(notas.fieldByName("NUMERO_CONHECIMENTO"));
        // Otherwise the window stands on a new CT-e: the run's first "Limpar", or the one that
        // ended the last save.
        bool novo = true;
        if (serie > 0 && existente > 0) {
            // The row's own CT-e, in the series it was issued under.
            serie_documento = QString::number(serie);
            if (registro().abre(
                    {db::Value(empresa_atual), db::Value(serie), db::Value(existente)})) {
                mostraGravado();
                // Puts the stored CT-e into change, so that it is rebuilt under its own number
                // instead of leaving a second one for the same invoice.
                btnalterarClick();
                novo = false;
            } else {
                btnlimparClick();  // gone meanwhile: a new one takes its place
            }
        }
        // Opening or clearing a CT-e drops pending changes in these rows through aoAbrir, so the
        // position is set again before the row is read.
        notas.setRecNo(i);
        preparaCteRecebimento(notas, novo);
        gravaCteRecebimento();
        ++gerados;
    }
    gravaJunto(nullptr);
    return gerados > 0;
}

// Fills the header, the freight and the document line from one invoice, and marks the receipt row
// for the coming save. Nothing is written to the database here; gravaCteRecebimento does that
// next.
void Tfrmmov_conhecimento_transporte::preparaCteRecebimento(db::ClientDataSet& nota, bool novo) {
    db::ClientDataSet& c = cabecalho();
    db::ClientDataSet& documentos = registro().detalhe(0);
    // The rebuilt CT-e carries this invoice alone.
    if (!novo) {
        // A line still being edited is cancelled first, then the rest are deleted from the top
        // until none is left.
        if (editandoGeracao(documentos)) {
            documentos.cancel();
        }
        documentos.first();
        while (!documentos.isEmpty()) {
            documentos.deleteRecord();
        }
    }
    editaGeracao(c);
    // The sender goes before the recipient, because loading the recipient compares the two states
    // to choose the nature of operation.
    CarregaParticipante(inteiroGeracao(nota.fieldByName("FORNECEDOR")),
                        QStringLiteral("REMETENTE"));
    CarregaParticipante(inteiroGeracao(nota.fieldByName("DESTINATARIO")),
                        QStringLiteral("DESTINATARIO"));
    // The goods go where the invoice says, which may not be the recipient's registered address.
    if (const int cidade = inteiroGeracao(nota.fieldByName("CIDADE_DESTINATARIO")); cidade > 0) {
        // Positions dm->qrycidade on the city, from which the name and the state are taken below.
        abre_consulta_cidade(cidade);
        editaGeracao(c);
        poeTextoGeracao(c.fieldByName("FONE_DESTINATARIO"),
                        textoGeracao(nota.fieldByName("FONE_01_DESTINATARIO")));
        poeTextoGeracao(c.fieldByName("ENDERECO_DESTINATARIO"),
                        textoGeracao(nota.fieldByName("ENDERECO_DESTINATARIO")));
        poeTextoGeracao(c.fieldByName("NUMERO_ENDERECO_DESTINATARIO"),
                        textoGeracao(nota.fieldByName("NUMERO_ENDERECO_DESTINATARIO")));
        poeTextoGeracao(c.fieldByName("BAIRRO_DESTINATARIO"),
                        textoGeracao(nota.fieldByName("BAIRRO_DESTINATARIO")));
        c.fieldByName("CIDADE_DESTINATARIO").setValue(cidade);
        // The city's name goes with its code: the document names both.
        if (!dm->qrycidade.isEmpty()) {
            poeTextoGeracao(c.fieldByName("NOME_CIDADE_DESTINATARIO"),
                            textoGeracao(dm->qrycidade.fieldByName("NOME")));
            poeTextoGeracao(c.fieldByName("ESTADO_DESTINATARIO"),
                            textoGeracao(dm->qrycidade.fieldByName("ESTADO")));
        }
    }
    if (const int tomador = inteiroGeracao(nota.fieldByName("TOMADOR")); tomador > 0) {
        editaGeracao(c);
        // Set before the load: "Outro" names no party, so loading a sender or recipient can't
        // replace the taker that the receipt asks for.
        c.fieldByName("TIPO_TOMADOR").setValue(QStringLiteral("Outro"));
        CarregaParticipante(tomador, QStringLiteral("TOMADOR"));
    }
    editaGeracao(c);
    // A receipt without a service type keeps what the header already has.
    if (const QString servico = textoGeracao(nota.fieldByName("TIPO_SERVICO_CTE"));
        !servico.isEmpty()) {
        c.fieldByName("TIPO_SERVICO_CTE").setValue(servico);
    }
    c.fieldByName("MODELO_NF_REFERENCIADA").setValue(QStringLiteral("55"));
    c.fieldByName("UNIDADE_NOTA_FISCAL").setValue(QStringLiteral("KG"));
    // Six decimals for weight and cubage, while the invoice total uses the rounding's default.
    c.fieldByName("QUANTIDADE_NOTA_FISCAL")
        .setValue(arredonda_valor(nota.fieldByName("PESO_BRUTO").asFloat(), 6));
    c.fieldByName("CUBAGEM").setValue(arredonda_valor(nota.fieldByName("CUBAGEM").asFloat(), 6));
    c.fieldByName("TOTAL_NOTA_FISCAL")
        .setValue(arredonda_valor(nota.fieldByName("TOTAL_NOTA").asFloat()));
    c.fieldByName("PREVISAO_ENTREGA").setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));

    // The header already holds weight, cubage and invoice total when the freight is worked out
    // into the value lines. The totals come after it because they depend on that freight.
    FreteFaixaCEP(c, registro().detalhe(1)).CalculaFreteFaixaCEP(le_nota_frete(nota));
    CalculaTotais();
    editaGeracao(c);
    c.post();

    // The document line is appended once the header is posted, and carries the invoice's access
    // key in its formatted form.
    documentos.append();
    documentos.fieldByName("ARQUIVO_XML_NFE")
        .setValue(
            formata_chave_acesso(textoGeracao(nota.fieldByName("IDENTIFICACAO_ARQUIVO_XML"))));
    documentos.post();

    // Editing the row is what makes it part of the save. For a new CT-e the number set here may
    // still change, and beforeUpdateRecord then writes the final one.
    editaGeracao(nota);
    nota.fieldByName("SERIE_CONHECIMENTO").setValue(c.fieldByName("SERIE").value());
    nota.fieldByName("NUMERO_CONHECIMENTO").setValue(c.fieldByName("NUMERO").value());
    nota.post();
}

// Saves the prepared CT-e together with its receipt row, generates its document and leaves the
// window on a new CT-e. A refusal at any of these steps throws Abort and so ends the whole run.
void Tfrmmov_conhecimento_transporte::gravaCteRecebimento() {
    // "Gravar" without the button: the header's checks, then the save with the receipt's rows.
    gerandoRecebimento_ = true;
    // Clears the flag on the way out, including when a check or a refused save throws.
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{gerandoRecebimento_};
    valida();
    // Lines still in edit are posted before the header, so the save finds no half-entered row.
    for (std::size_t i = 0; i < registro().quantidadeDetalhes(); ++i) {
        if (editandoGeracao(registro().detalhe(i))) {
            registro().detalhe(i).post();
        }
    }
    if (editandoGeracao(cabecalho())) {
        cabecalho().post();
    }
    // Read before the save, after which a new CT-e would count as stored too.
    const bool novo = registro().estado() != forms::RegistroJanelaMovimento::Estado::Gravado;
    if (!verifica_senha_prevencao(novo)) {
        throw Abort();
    }
    // A stored CT-e is locked again before its lock is given up for the save, so a record that
    // can't be locked is noticed before anything is written.
    if (!novo) {
        bloqueiaRegistro();
        registro().libera();
    }
    if (!registro().grava()) {
        throw Abort();  // the database's refusal was shown by the save
    }
    // Taken after the save, when the number is settled.
    numero_documento = registro().numero();
    // Comes after the save because the generator is given just the key of the CT-e. If it fails,
    // the CT-e and the receipt's pointer are already stored, and a later run finds that CT-e and
    // rebuilds it.
    const bool gerou = geraXmlRecebimento();
    // The window is cleared whether or not the document was generated, and the Abort comes
    // afterwards, so it isn't left showing the failed CT-e.
    btnlimparClick();
    if (!gerou) {
        throw Abort();
    }
}

// True also when there is nothing to generate: a total of zero or a service other than "Normal" is
// saved without a document, and the run goes on to the next invoice.
bool Tfrmmov_conhecimento_transporte::geraXmlRecebimento() {
    db::ClientDataSet& c = cabecalho();
    if (c.fieldByName("TOTAL").asFloat() <= 0 ||
        textoGeracao(c.fieldByName("TIPO_SERVICO_CTE")) != QLatin1String("Normal")) {
        return true;
    }
    return geraXml(c.fieldByName("SERIE").asInteger(), c.fieldByName("NUMERO").asInteger());
}

// Generates the document of a stored CT-e and turns an error into a message and false.
bool Tfrmmov_conhecimento_transporte::geraXml(int serie, int numero) {
    try {
        GeraXMLCTe(empresa_atual, serie, numero);
        return true;
    } catch (const db::Error& e) {
        mostra_erro(e);
    } catch (const Abort&) {
        // Passed on without a message and ahead of the general handler, so that an abort ends the
        // caller's run instead of being reported as a failure.
        throw;
    } catch (const std::exception& e) {
        mostra_erro(QString::fromUtf8(e.what()));
    }
    return false;
}

// Copies the authorised CT-e on the window into a new, unsaved one. "coleta" selects the
// collection settings and other values the redelivery ones; the same text appears in the final
// message.
void Tfrmmov_conhecimento_transporte::ClonaCTe(const QString& tipo) {
    if (!verifica_edicao_cargas()) {
        return;
    }
    db::ClientDataSet& c = cabecalho();
    const bool linha = c.active() && !c.isEmpty();
    if (!linha || textoGeracao(c.fieldByName("STATUS")) != QLatin1String("CTE Autorizada")) {
        mostra_mensagem(QStringLiteral(
            "Esta funcionalidade está disponível apenas para CT-e Autorizado. Verifique..."));
        return;
    }
    if (!mostra_confirmacao(
            QStringLiteral("Deseja realmente criar um novo CT-e a partir deste?"))) {
        return;
    }
    // Series and number are kept, and the three reads below made, before btnlimparClick empties
    // the header they come from.
    const int serie = inteiroGeracao(c.fieldByName("SERIE"));
    const int numero = inteiroGeracao(c.fieldByName("NUMERO"));
    LeituraCteOrigem origem("MOV_CONHECIMENTO_TRANSPORTE", kSqlCteOrigemCopia, serie, numero);
    // The source is read from the database and not from the window, so it may be gone by now.
    // Nothing has been cleared at this point, and the window stays as it was.
    if (origem.linhas.isEmpty()) {
        mostra_mensagem(QStringLiteral(
            "Não foi possível carregar as informações do CT-e a ser clonado. Verifique..."));
        return;
    }
    LeituraCteOrigem documentos("MOV_IT_CONHECIMENTO_TRANSPORTE", kSqlDocumentosOrigemCopia, serie,
                                numero);
    LeituraCteOrigem valores("MOV_IT_CONHECIMENTO_VALOR", kSqlValoresOrigemCopia, serie, numero);

    btnlimparClick();
    // A new document: its own issue date, time and numeric code, and none of the source's file.
    static const std::set<std::string> fica{"EMPRESA",
                                            "SERIE",
                                            "NUMERO",
                                            "STATUS",
                                            "IDENTIFICACAO_ARQUIVO_XML_CTE",
                                            "ARQUIVO_XML_CTE",
                                            "NUMERO_RECIBO_CTE",
                                            "PROTOCOLO_ENVIO_CTE",
                                            "EMISSAO",
                                            "HORA",
                                            "CODIGO_NUMERICO"};
    editaGeracao(c);
    {
        // The source's TOTAL stays until its lines are copied: nothing recomputes it meanwhile.
        const bool antes = calculando_;
        // The previous value is put back at the end instead of false, so a calculation already
        // under way would not be unblocked here.
        calculando_ = true;
        for (int i = 0; i < c.fieldCount(); ++i) {
            // Columns are matched by name. Those in the list above, and those the source doesn't
            // have, keep what the cleared window gave them.
            db::Field& f = c.field(i);
            db::Field* o = origem.linhas.findField(f.fieldName());
            if (o && fica.count(f.fieldName()) == 0) {
                f.setValue(o->value());
            }
        }
        // The new CT-e keeps the series, number and access key of the one it came from.
        c.fieldByName("SERIE_CONHECIMENTO_ORIGEM").setValue(serie);
        c.fieldByName("NUMERO_CONHECIMENTO_ORIGEM").setValue(numero);
        c.fieldByName("ARQUIVO_ORIGEM")
            .setValue(origem.linhas.fieldByName("CHAVE_ACESSO_ORIGEM").value());
        calculando_ = antes;
    }
    c.post();
    // The document lines are copied whatever the postcode range says; the value lines depend on
    // it.
    copiaLinhasOrigem(documentos.linhas, registro().detalhe(0));

    FreteFaixaCEP frete(c, registro().detalhe(1));
    // Without a range for the postcode, neither the source's values nor an extra charge is added,
    // and the header and document lines are still copied.
    if (frete.LocalizaFaixaCEP()) {
        const FaixaCEP& faixa = *frete.faixa();
        const bool coleta = tipo == QLatin1String("coleta");
        // "2" in the range's setting for this kind of copy means that the source's value lines
        // come along.
        if ((coleta ? faixa.clona_valores_coleta : faixa.clona_valores_reentrega) ==
            QLatin1String("2")) {
            copiaLinhasOrigem(valores.linhas, registro().detalhe(1));
        }
        // The company's component under which the extra charge is entered. With none configured,
        // no charge is added, whatever the range holds.
        const int tipo_valor = inteiroGeracao(
            dm->qryempresa.fieldByName(coleta ? "TIPO_VALOR_COLETA" : "TIPO_VALOR_REENTREGA"));
        if (tipo_valor > 0) {
            const double adicional =
                coleta ? faixa.valor_adicional_coleta : faixa.valor_adicional_reentrega;
            const double percentual =
                coleta ? faixa.percentual_adicional_coleta : faixa.percentual_adicional_reentrega;
            // A fixed amount wins over the percentage. With no amount, a percentage of 50 and a
            // TOTAL of 120.00, the charge is 60.00.
            const double valor =
                adicional > 0
                    ? arredonda_valor(adicional)
                    : arredonda_valor(percentual / 100.0 * c.fieldByName("TOTAL").asFloat());
            // The amount goes in as a whole number of 1/10 000, so 60.00 is passed as 600000.
            // Rounding instead of truncating keeps a binary fraction just under the value from
            // losing a unit.
            frete.AdicionaComponenteValor(QString::number(tipo_valor),
                                          std::llround(valor * 10000.0));
        }
    }
    // The tabs are refreshed once the lines are in place. The copy is not saved here; that remains
    // with the user.
    AtualizaAbas();
    mostra_mensagem(QStringLiteral("CT-e de ") + tipo + QStringLiteral(" clonado com sucesso"));
}

}  // namespace zx::transporte
