// The stored manifest filled into the MDF-e model: identification with the loading cities and
// the route's states, issuer, road modal with vehicles, owner and drivers, the documents by
// unloading city, insurance and totals; then signed, validated and kept on the row.
#include "transport/gera_xml_mdfe.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_componente.h"
#include "fiscal/xml/fuso_horario.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "transport/rotinas_transporte.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace zx::transporte {
// Named, so that its using-directives stay inside it in a unity batch.
namespace geracao_mdfe {

using namespace zx::fiscal;
using namespace zx::fiscal::mdfe;

// The batch lookup, the write and the audit name all use this table.
const char* const kTabelaMdfe = "MOV_MANIFESTO_DOC_ELETRONICO";
// One constant for three uses: the status written, the status that may be generated again and the
// one the batch lookup searches for. They must stay the same text, or the lookup would miss the
// manifests stored here.
const char* const kGerado = "MDFE Gerado";

// The header with its vehicles and the persons of the insurance and the contract.
const char* const kSqlManifesto =
    R"sql(SELECT M.*,
       T.PLACA AS PLACA_VEICULO_TRACAO, T.ESTADO_PLACA AS ESTADO_PLACA_VEICULO_TRACAO,
       T.TARA AS TARA_VEICULO_TRACAO,
       R1.PLACA AS PLACA_REBOQUE_01, R1.ESTADO_PLACA AS ESTADO_PLACA_REBOQUE_01,
       R1.TARA AS TARA_REBOQUE_01, R1.CAPACIDADE_KG AS CAPACIDADE_KG_REBOQUE_01,
       R2.PLACA AS PLACA_REBOQUE_02, R2.ESTADO_PLACA AS ESTADO_PLACA_REBOQUE_02,
       R2.TARA AS TARA_REBOQUE_02, R2.CAPACIDADE_KG AS CAPACIDADE_KG_REBOQUE_02,
       PR.CNPJ_CPF AS CNPJ_CPF_RESPONSAVEL, PS.NOME AS NOME_SEGURADORA,
       PS.CNPJ_CPF AS CNPJ_SEGURADORA, PT.CNPJ_CPF AS CNPJ_CPF_TOMADOR
  FROM MOV_MANIFESTO_DOC_ELETRONICO M
  LEFT JOIN CAD_VEICULO_TRANSPORTADORA T
    ON T.TRANSPORTADORA = M.TRANSPORTADORA AND T.CODIGO_INTERNO = M.VEICULO_TRACAO
  LEFT JOIN CAD_VEICULO_TRANSPORTADORA R1
    ON R1.TRANSPORTADORA = M.TRANSPORTADORA AND R1.CODIGO_INTERNO = M.VEICULO_REBOQUE_01
  LEFT JOIN CAD_VEICULO_TRANSPORTADORA R2
    ON R2.TRANSPORTADORA = M.TRANSPORTADORA AND R2.CODIGO_INTERNO = M.VEICULO_REBOQUE_02
  LEFT JOIN CAD_PESSOA PR ON PR.CADASTRO = M.RESPONSAVEL
  LEFT JOIN CAD_PESSOA PS ON PS.CADASTRO = M.SEGURADORA
  LEFT JOIN CAD_PESSOA PT ON PT.CADASTRO = M.TOMADOR
 WHERE M.EMPRESA = :EMPRESA AND M.SERIE = :SERIE AND M.NUMERO = :NUMERO)sql";

// Drivers in their order. The driver's key is code and carrier: a code held under several
// carriers is the manifest's carrier's driver, else the first of them, and is listed once.
const char* const kSqlCondutores =
    R"sql(SELECT C.NOME, C.CPF
  FROM MOV_IT_MANIFESTO_CONDUTOR I
  JOIN MOV_MANIFESTO_DOC_ELETRONICO M
    ON M.EMPRESA = I.EMPRESA AND M.SERIE = I.SERIE AND M.NUMERO = I.NUMERO
  LEFT JOIN CAD_CONDUTOR_VEICULO C ON C.CADASTRO = I.CONDUTOR AND C.TRANSPORTADORA =
       COALESCE((SELECT FIRST 1 O.TRANSPORTADORA FROM CAD_CONDUTOR_VEICULO O
                  WHERE O.CADASTRO = I.CONDUTOR
                  ORDER BY IIF(O.TRANSPORTADORA = M.TRANSPORTADORA, 0, 1), O.TRANSPORTADORA), 0)
 WHERE I.EMPRESA = :EMPRESA AND I.SERIE = :SERIE AND I.NUMERO = :NUMERO
 ORDER BY I.SEQ)sql";

// The order matters beyond the listing: ide() takes the initial state from the first row, so the
// lowest SEQ decides it.
const char* const kSqlCidadesCarga =
    R"sql(SELECT I.CIDADE, C.NOME, C.ESTADO
  FROM MOV_IT_MANIFESTO_CI_CARREGA I
  LEFT JOIN CAD_CIDADE C ON C.CADASTRO = I.CIDADE
 WHERE I.EMPRESA = :EMPRESA AND I.SERIE = :SERIE AND I.NUMERO = :NUMERO
 ORDER BY I.SEQ)sql";

// Documents by unloading city: one group per city code, named from the city table (the name
// stored with a row only for a city the table does not hold).
const char* const kSqlDocumentos =
    R"sql(SELECT D.CIDADE_DESCARREGAMENTO, C.NOME, D.NOME_CIDADE_DESCARREGAMENTO,
       D.IDENTIFICACAO_ARQUIVO_XML, D.SERIE_NFE
  FROM MOV_IT_MANIFESTO_DOCUMENTO D
  LEFT JOIN CAD_CIDADE C ON C.CADASTRO = D.CIDADE_DESCARREGAMENTO
 WHERE D.EMPRESA = :EMPRESA AND D.SERIE = :SERIE AND D.NUMERO = :NUMERO
 ORDER BY D.CIDADE_DESCARREGAMENTO, D.SEQ)sql";

// The manifest's key; its number also goes into the message for a manifest that is not found.
struct ChaveMdfe {
    int empresa, serie, numero;
};

// The header, drivers, cities and documents queries all name their parameters this way, so one
// function serves the four.
void poe_chave(db::Statement& st, const ChaveMdfe& k) {
    st.param("EMPRESA") = k.empresa;
    st.param("SERIE") = k.serie;
    st.param("NUMERO") = k.numero;
}

// Used by the read and, through g.ausente, by the write. For number 12 the text starts with
// "Manifesto Nº 12 não Localizado".
[[noreturn]] void recusa_ausente_mdfe(const ChaveMdfe& k) {
    throw std::runtime_error((QStringLiteral("Manifesto Nº ") + QString::number(k.numero) +
                              QStringLiteral(" não Localizado. Verifique..."))
                                 .toStdString());
}

// "MDFE Gerado" is accepted too, so a manifest can be generated again, its stored file being
// replaced. The match is exact: callers pass the status without surrounding blanks.
bool pode_gerar_mdfe(const QString& status) {
    return status == QLatin1String("MDFE Pendente") || status == QLatin1String(kGerado);
}

// Puts the status found into the message, so the user sees why the manifest was refused.
[[noreturn]] void recusa_status_mdfe(const QString& status) {
    throw std::runtime_error((QStringLiteral("O Manifesto se encontra ") + status +
                              QStringLiteral(". Impossível Gerar o Arquivo XML"))
                                 .toStdString());
}

// Null and blank text both come out empty, so a single isEmpty() covers the two, as in the choice
// of the city's name in documentos().
QString texto(const db::Value& v) {
    return v.isNull() ? QString() : v.asString().trimmed();
}

// Rail is the fallback: it covers its own text as well as an empty or unknown one. The comparisons
// use QStringLiteral because QLatin1String would read the bytes of an accented letter in a UTF-8
// source as separate characters and not match.
TModoTransporteMDFe modal_mdfe(const QString& modalidade) {
    if (modalidade == QStringLiteral("Rodoviário")) {
        return moRodoviario;
    }
    if (modalidade == QStringLiteral("Aéreo")) {
        return moAereo;
    }
    if (modalidade == QStringLiteral("Aquaviário")) {
        return moAquaviario;
    }
    return moFerroviario;
}

// A type other than the two TAC texts, an empty one included, becomes tpvOutros.
TdfeTipoProprietarioVeiculo tipo_proprietario_veiculo(const QString& tipo) {
    if (tipo == QLatin1String("TAC - Agregado")) {
        return tpvTACAgregado;
    }
    if (tipo == QLatin1String("TAC - Independente")) {
        return tpvTACIndependente;
    }
    return tpvOutros;
}

// Fills one MDF-e model from the header row and the manifest's item tables. The methods share
// state and have an order: rodoviario() leaves the tractor's plate for documentos(), which leaves
// the number of documents for seguro_e_totais() and also completes the identification begun by
// ide() with the kind of issuer.
class GeracaoMdfe {
public:
    GeracaoMdfe(TMDFe& mdfe, const LinhaGeracaoCte& m) : mdfe_(mdfe), m_(m) {}

    void ide(db::Transaction& leitura, const ChaveMdfe& k);
    void emitente();
    void rodoviario(db::Transaction& leitura, const ChaveMdfe& k);
    void documentos(db::Transaction& leitura, const ChaveMdfe& k);
    void seguro_e_totais();

private:
    bool veiculo_possui_proprietario() const;

    // References to the caller's objects: the document in the component's list and the header row
    // must outlive this object.
    TMDFe& mdfe_;
    const LinhaGeracaoCte& m_;
    // Set by rodoviario() in its cleaned form and written by documentos() in each document's
    // units; still empty if the order of the two is swapped.
    QString placa_tracao_;
    // Grows by one for each document row and becomes the total of NF-e or of CT-e.
    int documentos_ = 0;
};

// Does not set the kind of issuer (tpEmit): that depends on the documents and is set at the end of
// documentos().
void GeracaoMdfe::ide(db::Transaction& leitura, const ChaveMdfe& k) {
    TIde& i = mdfe_.ide;
    i.cUF = campo_empresa("CODIGO_ESTADO_IBGE").toInt();
    i.mod = "58";
    i.serie = m_.i("SERIE");
    i.nMDF = m_.i("NUMERO");
    // The code is stored with the manifest and not drawn here, so generating the same manifest
    // again uses the same one.
    i.cMDF = m_.i("CODIGO_NUMERICO");
    i.dhEmi = m_.dh("EMISSAO");
    // The stored moment is the state's own time, written with its offset whatever the machine's.
    if (i.dhEmi.valor != 0) {
        i.dhEmiFuso = FusoDaHoraLocalDaUF(plain_cte(campo_empresa("ESTADO"), 2), i.dhEmi);
    }
    // Only the exact text "Normal" is normal issue; anything else, an empty text included, is
    // taken as contingency.
    i.tpEmis = m_.t("FORMA_EMISSAO") == QLatin1String("Normal") ? teNormal : teContingencia;
    i.procEmi = meAplicativoContribuinte;
    i.verProc = "1.0.0";
    i.modal = modal_mdfe(m_.t("MODALIDADE_TRANSPORTE"));
    i.UFFim = plain_cte(m_.t("UF_FINAL_DESCARREGAMENTO").trimmed(), 2);

    db::Statement st(dm->Firebird, kSqlCidadesCarga, &leitura);
    poe_chave(st, k);
    st.execute();
    while (st.next()) {
        // The test comes before the item is added, so it is true for the first city alone: with
        // cities in SP, SP and PR the initial state is SP. With no loading city, the initial state
        // is not set here.
        if (i.infMunCarrega.Count() == 0) {
            i.UFIni = plain_cte(texto(st.field(2)), 2);
        }
        TinfMunCarregaCollectionItem& c = i.infMunCarrega.AdicionaNovo();
        c.cMunCarrega = st.field(0).asInteger();
        c.xMunCarrega = plain_cte(texto(st.field(1)), 60);
    }
    st.close();
    // The states of the route, read in the same transaction as the header; one entry each, in the
    // order returned.
    for (const QString& uf : estados_rota_transporte(leitura, m_.i("ROTA"))) {
        i.infPercurso.AdicionaNovo().UFPer = plain_cte(uf, 2);
    }
}

// Everything here comes from the company's settings and nothing from the manifest, so a manifest
// generated again carries the company's present data.
void GeracaoMdfe::emitente() {
    Temit& e = mdfe_.emit;
    // Fills with zeros on the left up to 14 digits, giving back those lost in storage; a longer
    // value is not cut.
    e.CNPJCPF =
        digits_cte(campo_empresa("CNPJ_CPF")).rightJustified(14, QLatin1Char('0')).toStdString();
    e.IE = digits_cte(campo_empresa("INSCRICAO_ESTADUAL")).toStdString();
    e.xNome = plain_cte(campo_empresa("NOME"), 60);
    e.xFant = plain_cte(campo_empresa("FANTASIA"), 60);
    TenderEmit& d = e.enderEmit;
    d.xLgr = plain_cte(campo_empresa("ENDERECO"), 60);
    d.nro = plain_cte(campo_empresa("NUMERO"));
    d.xCpl.clear();
    d.xBairro = plain_cte(campo_empresa("BAIRRO"), 60);
    d.cMun = campo_empresa("CIDADE").toInt();
    d.xMun = plain_cte(campo_empresa("NOME_CIDADE"), 60);
    d.CEP = cep_cte(campo_empresa("CEP"));
    d.UF = plain_cte(campo_empresa("ESTADO"), 2);
    // Eleven digits are a trunk prefix before the area code and number: the prefix goes.
    QString fone = digits_cte(campo_empresa("FONE_01"));
    if (fone.size() == 11) {
        fone.remove(0, 1);
    }
    d.fone = fone.toStdString();
}

// The owner counts only when document, name, type and RNTRC are all filled in. With one of them
// blank, rodoviario() treats the vehicle as having no separate owner and uses the company's own
// RNTRC.
bool GeracaoMdfe::veiculo_possui_proprietario() const {
    for (const char* c : {"VEICULO_CNPJ_CPF_PROPRIETARIO", "VEICULO_NOME_PROPRIETARIO",
                          "VEICULO_TIPO_PROPRIETARIO", "VEICULO_RNTRC"}) {
        if (m_.t(c).trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

// Fills the road group: registration, contractor, tractor with its owner and drivers, then the
// trailers. It must run before documentos(), which needs the plate kept here.
void GeracaoMdfe::rodoviario(db::Transaction& leitura, const ChaveMdfe& k) {
    Trodo& r = mdfe_.rodo;
    const bool proprietario = veiculo_possui_proprietario();
    // The registration goes in one of two places: the company's in the ANTT group when there is no
    // separate owner, or the owner's in the owner group further down.
    if (!proprietario) {
        r.infANTT.RNTRC = digits_cte(campo_empresa("REGISTRO_TRANSPORTE_RODOVIARIO")).toStdString();
    }
    // Layout 1.00 only: the 3.00 this system writes carries it on the printout alone.
    r.CIOT = m_.t("NUMERO_CIOT").trimmed().toStdString();
    // The contractor is optional: a manifest whose TOMADOR is zero gets no entry, rather than one
    // without a document.
    if (m_.i("TOMADOR") > 0) {
        r.infANTT.infContratante.AdicionaNovo().CNPJCPF =
            m_.t("CNPJ_CPF_TOMADOR").trimmed().toStdString();
    }

    TveicTracao& v = r.veicTracao;
    // Cleaned once and kept in the member, so the vehicle and the units of each document carry the
    // same text: "ABC-1D23" becomes "ABC1D23" in both.
    placa_tracao_ = placa_mdfe(m_.t("PLACA_VEICULO_TRACAO"));
    v.cInt = QString::number(m_.i("VEICULO_TRACAO")).toStdString();
    v.placa = placa_tracao_.toStdString();
    v.UF = plain_cte(m_.t("ESTADO_PLACA_VEICULO_TRACAO").trimmed(), 2);
    v.tara = m_.i("TARA_VEICULO_TRACAO");
    // Wheel set and body are fixed values; the query does not read them from the vehicle's record.
    v.tpRod = rodTruck;
    v.tpCar = carBau;
    if (proprietario) {
        Tprop& p = v.prop;
        const QString documento = m_.t("VEICULO_CNPJ_CPF_PROPRIETARIO").trimmed();
        p.CNPJCPF = documento.toStdString();
        p.RNTRC = m_.t("VEICULO_RNTRC").trimmed().toStdString();
        p.xNome = plain_cte(m_.t("VEICULO_NOME_PROPRIETARIO").trimmed(), 60);
        // A person's identity card is no state registration: only a company's goes.
        if (digits_cte(documento).size() == 14) {
            p.IE = digits_cte(m_.t("VEICULO_IE_RG_PROPRIETARIO")).toStdString();
        }
        // The owner's state is the one of the tractor's plate, as no state of the owner is read.
        // v.UF therefore has to be filled before this point.
        p.UF = v.UF;
        p.tpProp = tipo_proprietario_veiculo(m_.t("VEICULO_TIPO_PROPRIETARIO").trimmed());
    }

    db::Statement st(dm->Firebird, kSqlCondutores, &leitura);
    poe_chave(st, k);
    st.execute();
    // One entry for each row of the query, in SEQ order.
    while (st.next()) {
        TcondutorCollectionItem& c = v.condutor.AdicionaNovo();
        c.xNome = plain_cte(texto(st.field(0)), 60);
        c.CPF = digits_cte(texto(st.field(1))).toStdString();
    }
    st.close();

    // The suffix completes the column names, "VEICULO_REBOQUE_" + "02" for the second trailer.
    // Each position is tested alone: a manifest with only the second filled in gets one trailer.
    for (const char* sufixo : {"01", "02"}) {
        const std::string s(sufixo);
        // Zero or less means there is no trailer in this position; its plate, tare and capacity
        // are not read.
        if (m_.i("VEICULO_REBOQUE_" + s) <= 0) {
            continue;
        }
        TveicReboqueCollectionItem& b = r.veicReboque.AdicionaNovo();
        b.cInt = QString::number(m_.i("VEICULO_REBOQUE_" + s)).toStdString();
        b.placa = placa_mdfe(m_.t("PLACA_REBOQUE_" + s)).toStdString();
        b.UF = plain_cte(m_.t("ESTADO_PLACA_REBOQUE_" + s).trimmed(), 2);
        b.tpCar = carBau;
        b.tara = m_.i("TARA_REBOQUE_" + s);
        // Halves go to the even whole number (the default rounding mode).
        b.capKG = static_cast<int>(std::nearbyint(m_.d("CAPACIDADE_KG_REBOQUE_" + s)));
    }
}

// Walks the documents sorted by unloading city and opens a group whenever the city changes. Cities
// 10, 10 and 20 give two groups, with two documents and one. Without the query's ORDER BY a city
// could come back later and get a second group.
void GeracaoMdfe::documentos(db::Transaction& leitura, const ChaveMdfe& k) {
    // The type belongs to the manifest, not to the document row: the rows all go as NF-e or all as
    // CT-e.
    const bool nfe = m_.t("TIPO_DOCUMENTO") == QLatin1String("NFe");
    // Turns true with the first invoice of series 1 or higher and stays so. It is read after the
    // loop: an NF-e manifest with at least one such invoice is own cargo, any other is issued as a
    // carrier.
    bool serie_nfe = false;
    TinfMunDescargaCollectionItem* grupo = nullptr;
    db::Statement st(dm->Firebird, kSqlDocumentos, &leitura);
    poe_chave(st, k);
    st.execute();
    while (st.next()) {
        // A null city counts as 0, so documents without a city share a group.
        const int cidade = st.field(0).isNull() ? 0 : st.field(0).asInteger();
        // The null test comes first because there is no group to compare with on the first row.
        if (grupo == nullptr || grupo->cMunDescarga != cidade) {
            grupo = &mdfe_.infDoc.infMunDescarga.AdicionaNovo();
            grupo->cMunDescarga = cidade;
            const QString nome = texto(st.field(1));
            grupo->xMunDescarga = plain_cte(nome.isEmpty() ? texto(st.field(2)) : nome, 60);
        }
        const std::string chave = texto(st.field(3)).toStdString();
        // Points at the unit list of the item just added, NF-e or CT-e, so the block after the
        // branch fills both kinds with the same code. It is used before another item is added.
        TinfUnidTranspLista* unidades = nullptr;
        if (nfe) {
            TinfNFeCollectionItem& d = grupo->infNFe.AdicionaNovo();
            d.chNFe = chave;
            unidades = &d.infUnidTransp;
            // The series as stored, else the key's digits 23 to 25.
            const int serie = st.field(4).isNull()
                                  ? digits_cte(QString::fromStdString(chave)).mid(22, 3).toInt()
                                  : st.field(4).asInteger();
            // In the 44-digit key the series follows 22 digits (state, year and month, CNPJ,
            // model), hence the mid(22, 3) above: "001" gives 1. Series 0, 0 and 1 make the flag
            // true; all zero leave it false.
            serie_nfe = serie_nfe || serie >= 1;
        } else {
            TinfCTeCollectionItem& d = grupo->infCTe.AdicionaNovo();
            d.chCTe = chave;
            unidades = &d.infUnidTransp;
        }
        // Each document gets one transport unit holding one cargo unit, both identified by the
        // tractor's plate and both with a quantity of 1.
        TinfUnidTranspCollectionItem& u = unidades->AdicionaNovo();
        u.tpUnidTransp = utrRodoviarioTracao;
        u.idUnidTransp = placa_tracao_.toStdString();
        u.qtdRat = 1;
        TinfUnidCargaCollectionItem& c = u.infUnidCarga.AdicionaNovo();
        c.tpUnidCarga = ucaULD;
        c.idUnidCarga = placa_tracao_.toStdString();
        c.qtdRat = 1;
        // Counts documents, not groups: two cities with three documents in all give 3.
        ++documentos_;
    }
    st.close();
    // The issuer carries its own cargo when it manifests its own invoices; a CT-e is a service.
    mdfe_.ide.tpEmit = nfe && serie_nfe ? teTranspCargaPropria : teTransportadora;
}

// Must run after documentos(), whose count goes into the totals.
void GeracaoMdfe::seguro_e_totais() {
    const bool nfe = m_.t("TIPO_DOCUMENTO") == QLatin1String("NFe");
    // The insurance group is written for a manifest of CT-e alone; one of NF-e goes without it.
    if (!nfe) {
        TSegCollectionItem& s = mdfe_.seg.AdicionaNovo();
        // Only "Contratante" makes the taker responsible for the insurance; any other text, an
        // empty one included, leaves it with the issuer.
        s.respSeg = m_.t("TIPO_RESPONSAVEL_SEGURO") == QLatin1String("Contratante")
                        ? rsTomadorServico
                        : rsEmitente;
        s.CNPJCPF = m_.t("CNPJ_CPF_RESPONSAVEL").trimmed().toStdString();
        // The insurer's name has a limit of 30 here, against 60 for the other names.
        s.xSeg = plain_cte(m_.t("NOME_SEGURADORA").trimmed(), 30);
        s.CNPJ = m_.t("CNPJ_SEGURADORA").trimmed().toStdString();
        s.nApol = m_.t("NUMERO_APOLICE").trimmed().toStdString();
        s.aver.AdicionaNovo().nAver = m_.t("NUMERO_AVERBACAO").trimmed().toStdString();
    }
    // Only the counter of the manifest's own type is set: five CT-e give qCTe 5 and leave qNFe
    // untouched.
    Ttot& t = mdfe_.tot;
    (nfe ? t.qNFe : t.qCTe) = documentos_;
    // Value and weight are the totals stored on the manifest; they are not added up from the
    // documents.
    t.vCarga = m_.d("VALOR_TOTAL_MERCADORIA");
    t.qCarga = m_.d("PESO_TOTAL_MERCADORIA");
    // The column holds two characters: "TON" is kept as its first two.
    const QString unidade = m_.t("UNIDADE_MEDIDA_CARGA").trimmed();
    // Any other unit goes as kilograms. The weight above is written as stored, with no conversion,
    // so it has to be in the unit the row names.
    t.cUnid = unidade == QLatin1String("TON") || unidade == QLatin1String("TO") ? umcTON : umcKG;
    mdfe_.infAdic.infCpl = m_.t("OBSERVACAO").toStdString();
}

}  // namespace geracao_mdfe

// Gives the shared lookup this table, its batch column and the status of a manifest still waiting.
// The write passes its own transaction, so the batch is found and stored in the same one.
int obtem_numero_lote(int empresa, db::Transaction* transacao) {
    return proximo_lote_documento(geracao_mdfe::kTabelaMdfe, "NUMERO_LOTE",
                                  QString::fromLatin1(geracao_mdfe::kGerado), empresa, transacao);
}

// Turns to upper case first and then keeps only A to Z and 0 to 9: "abc-1d23" becomes "ABC1D23".
// Blanks, hyphens and accented letters are dropped, and an empty plate stays empty. The length is
// not checked.
QString placa_mdfe(const QString& placa) {
    QString p;
    for (const QChar c : placa.toUpper()) {
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            p += c;
        }
    }
    return p;
}

// Reads the manifest and fills the model in a read-only transaction, signs and validates it after
// that transaction has ended, then writes the result to the row. An exception at any stage skips
// what follows, the success message included.
QString gera_arquivo_xml(int empresa, int serie, int numero) {
    using namespace geracao_mdfe;
    TZxMDFe& componente = componentes_fiscais().ZxMDFe;
    // Declared outside the block because it is returned after it. The block's end also ends the
    // progress bar, before the message is shown.
    QString chave;
    {
        inicia_barra_progresso(0, QStringLiteral("Gerando o Arquivo XML da MDF-e. Aguarde..."),
                               true);
        // Has to have a name to live until the end of the block; an unnamed object would end the
        // progress bar at once.
        const FimBarraProgresso fecha;

        configura_componente_mdfe();
        // Checked before the component's list is touched and before the database is read, so a
        // company without a certificate is refused early.
        recusa_sem_certificado_transporte("CERTIFICADO_DIGITAL_MDFE", QStringLiteral("MDF-e"),
                                          QStringLiteral("Manifesto Documento Fiscal"),
                                          QStringLiteral("Certificado Digital do Manifesto Eletrônica de Documentos "
                                                         "Fiscais (MDF-e)"));
        // The component is shared by the application: what an earlier run left in it would
        // otherwise be signed and validated along with this manifest.
        componente.Manifestos.Clear();
        Manifesto& documento = componente.Manifestos.Adiciona();
        const ChaveMdfe k{empresa, serie, numero};
        {
            db::TransactionOptions opcoes;
            opcoes.readOnly = true;
            db::Transaction leitura(dm->Firebird, opcoes);
            leitura.start();
            db::Statement st(dm->Firebird, kSqlManifesto, &leitura);
            poe_chave(st, k);
            st.execute();
            if (!st.next()) {
                recusa_ausente_mdfe(k);
            }
            const LinhaGeracaoCte linha(st);
            // Refuses before the model is filled; g.confere repeats the test at the write, as the
            // status may have changed while the file was being signed.
            if (!pode_gerar_mdfe(linha.t("STATUS").trimmed())) {
                recusa_status_mdfe(linha.t("STATUS").trimmed());
            }
            // The calls below keep the order GeracaoMdfe needs: the plate from rodoviario() before
            // documentos(), and its count before seguro_e_totais().
            GeracaoMdfe g(documento.MDFe, linha);
            g.ide(leitura, k);
            g.emitente();
            g.rodoviario(leitura, k);
            g.documentos(leitura, k);
            g.seguro_e_totais();
            st.close();
            // The read ends here, so its transaction is not held open during signing and
            // validation.
            leitura.commit();
        }

        // Signed first, since the validation is of the signed document; the text to be stored is
        // read only after both. A failure in either leaves the row untouched.
        componente.Manifestos.Assina();
        componente.Manifestos.Valida();
        const QString xml =
            le_arquivo_assinado(componente, documento, QStringLiteral("Arquivo XML do Manifesto"));
        // The Id is the prefix "MDFe" followed by the key, 4 + 44 characters; the last 44 are the
        // key alone.
        chave = QString::fromStdString(documento.MDFe.infMDFe.Id).right(44);
        GravacaoDocumentoGerado g;
        g.tabela = kTabelaMdfe;
        g.nome_historico = kTabelaMdfe;
        g.coluna_lote = "NUMERO_LOTE";
        g.empresa = empresa;
        g.serie = serie;
        g.numero = numero;
        // Status, file name and text change together, so a manifest is not marked as generated
        // without its file. The name has 44 + 9 = 53 characters.
        g.preenche = [&](db::ClientDataSet& ds) {
            ds.fieldByName("STATUS").setValue(QString::fromLatin1(kGerado));
            ds.fieldByName("IDENTIFICACAO_ARQUIVO_XML")
                .setValue(chave + QStringLiteral("-mdfe.xml"));
            ds.fieldByName("ARQUIVO_XML").setValue(xml);
        };
        g.confere = [](const QString& status) {
            if (!pode_gerar_mdfe(status)) {
                recusa_status_mdfe(status);
            }
        };
        // Called with the transaction of the write, so the batch is chosen when the row is stored
        // and not when the manifest was read.
        g.lote = [empresa](db::Transaction* t) { return obtem_numero_lote(empresa, t); };
        // Holds k by reference, which works because grava_documento_gerado() is called in the
        // block where k lives.
        g.ausente = [&k] { recusa_ausente_mdfe(k); };
        grava_documento_gerado(g);
    }
    // Only what was committed is a success.
    mostra_mensagem(QStringLiteral("Arquivo XML Gerado com Sucesso."));
    return chave;
}

}  // namespace zx::transporte
