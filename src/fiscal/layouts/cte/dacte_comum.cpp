/*
 * Holds the fonts, texts and drawn blocks that DACTE layouts share. Most functions turn a CT-e
 * into ready strings or small result structs and leave the placing to the layout, while CaixaParte
 * and the two air transport functions draw straight into a band they are given. Differences
 * between the A5 and the other layouts are passed in as flags, so one change here can alter
 * several printed forms. Nothing is kept between calls; the module's own shared data are constant
 * fonts.
 */
#include "fiscal/layouts/cte/dacte_comum.h"

#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal::dacte {

// The fonts stand in the order section, caption, value. Layouts that want a larger value build
// their own style from the caption font and kValor11, so reordering the members would mix up sizes
// there as well.
const TEstiloEvento kEstilo{Font{QStringLiteral("Times New Roman"), 6.75, true},
                            Font{QStringLiteral("Times New Roman"), 5.25},
                            Font{QStringLiteral("Times New Roman"), 6.75}};
const Font kValor11{QStringLiteral("Times New Roman"), 8.25, true};
const Font kValor13{QStringLiteral("Times New Roman"), 9.75, true};
const Font kSentenca{QStringLiteral("Times New Roman"), 6};

QString Mascara(Currency valor, const char* mascara) {
    return FormataMascara(valor.ParaDouble(), QString::fromLatin1(mascara));
}

// Keeps digits only and tells the two kinds of number apart by length: 14 digits pass as a CNPJ,
// fewer than 11 are filled with zeros on the left as a CPF, so "123456789" becomes "00123456789".
// The min keeps the unsigned subtraction from wrapping at 12 or more digits. An empty number
// returns early, or it would print as eleven zeros.
QString CNPJCPF(const std::string& doc) {
    const std::string d = SoDigitos(doc);
    if (d.empty()) {
        return {};
    }
    return FormataCNPJCPF(d.size() == 14 ? d : std::string(11 - std::min<size_t>(11, d.size()), '0') + d);
}

// The description is appended by concatenation and not through a second arg call, so a percent
// sign in the user's text cannot be taken for a placeholder.
QString CFOPNatureza(const TCTe& c) {
    return QStringLiteral("%1").arg(c.ide.CFOP, 4, 10, QChar(u'0')) + QStringLiteral(" - ") +
           Qs(c.ide.natOp);
}

// The 3 is a minimum width for the city code: 57 prints as "057", while a longer code such as
// 3550308 prints whole.
QString Origem(const TCTe& c) {
    return Qs(c.ide.xMunIni) + QStringLiteral(" - ") + Qs(c.ide.UFIni) + QStringLiteral(" - ") +
           QStringLiteral("%1").arg(c.ide.cMunIni, 3, 10, QChar(u'0'));
}

QString Destino(const TCTe& c) {
    return Qs(c.ide.xMunFim) + QStringLiteral(" - ") + Qs(c.ide.UFFim) + QStringLiteral(" - ") +
           QStringLiteral("%1").arg(c.ide.cMunFim, 3, 10, QChar(u'0'));
}

// Returns the issuer's lines from top to bottom, leaving out complement, district and site when
// empty. For A5 the site loses its label and the e-mail is dropped, which keeps the text to eight
// lines at most, against nine elsewhere.
QStringList LinhasEmitente(const TCTe& c, const fiscal::TZxCTeDACTEClass& comp, bool a5) {
    const TEnderEmit& e = c.emit.enderEmit;
    QStringList l;
    // A street number of "0" is treated as no number, so neither the comma nor the zero appears.
    l << Qs(e.xLgr) + (e.nro == "0" ? QString() : QStringLiteral(", ") + Qs(e.nro));
    if (!e.xCpl.empty()) {
        l << Qs(e.xCpl);
    }
    if (!e.xBairro.empty()) {
        l << Qs(e.xBairro);
    }
    l << QStringLiteral("CEP: ") + FormataCEP(e.CEP) + QStringLiteral(" - ") + Qs(e.xMun) +
             QStringLiteral(" - ") + Qs(e.UF);
    l << QStringLiteral("CNPJ: ") + CNPJCPF(c.emit.CNPJ);
    l << QStringLiteral("INSCRIÇÃO ESTADUAL: ") + Qs(c.emit.IE);
    l << QStringLiteral("TELEFONE: ") + FormataFone(e.fone);
    // A site made only of blanks counts as missing, which avoids an empty line or a bare label.
    if (!comp.Site.trimmed().isEmpty()) {
        l << (a5 ? comp.Site : QStringLiteral("SITE: ") + comp.Site);
    }
    if (!a5 && !comp.Email.trimmed().isEmpty()) {
        l << QStringLiteral("E-MAIL: ") + comp.Email;
    }
    return l;
}

// Draws one party's box from the top down, moving y after each row. Measured from the top of r the
// last caption ends at 52, or at 44 with umaLinha, and the method does not check that r is tall
// enough. The name prefixes each element, so two parties can share a band without clashing.
void CaixaParte(Band& b, const QString& nome, QRectF r, const QString& legenda,
                const std::string& xNome, const std::string& doc, const std::string& IE,
                const std::string& fone, const TEndereco& e, bool umaLinha) {
    Caixa(b, QStringLiteral("frm") + nome, r);
    const double x = r.x() + 3;
    const double w = r.width() - 6;
    double y = r.y() + 1;
    Texto(b, QStringLiteral("cap") + nome, {x, y, 80, 9}, legenda, kEstilo.legenda);
    Texto(b, QStringLiteral("val") + nome, {x + 80, y, w - 80, 10}, Qs(xNome), kEstilo.secao);
    y += 10;
    // Name and street must both be missing for the address to stay blank; this is how a layout
    // gets an empty box for an absent party.
    QString endereco = xNome.empty() && e.xLgr.empty()
                           ? QString()
                           : Qs(e.xLgr) + QStringLiteral(", ") + Qs(e.nro);
    QString complemento = e.xCpl.empty() && e.xBairro.empty()
                              ? QString()
                              : Qs(e.xCpl) + QStringLiteral(" - ") + Qs(e.xBairro);
    // Joins both address lines to save one row of 8: "Rua A, 10" and "Sala 2 - Centro" become "Rua
    // A, 10 - Sala 2 - Centro". The second text is then cleared because it has been used.
    if (umaLinha) {
        endereco += complemento.isEmpty() ? QString() : QStringLiteral(" - ") + complemento;
        complemento.clear();
    }
    // Captures by reference, so each call draws at the current y; the caller has to advance y
    // between rows. Two calls without an advance, as for city and CEP, share a row through dx.
    auto linha = [&](const QString& id, const QString& cap, const QString& val, double dx,
                     double largura) {
        Texto(b, QStringLiteral("cap") + nome + id, {x + dx, y, 48, 9}, cap, kEstilo.legenda);
        Texto(b, QStringLiteral("val") + nome + id, {x + dx + 48, y - 1, largura - 48, 9}, val,
              Font{QStringLiteral("Times New Roman"), 6});
    };
    linha(QStringLiteral("Endereco"), QStringLiteral("ENDEREÇO"), endereco, 0, w);
    y += 8;
    if (!umaLinha) {
        linha(QStringLiteral("Complemento"), QString(), complemento, 0, w);
        y += 8;
    }
    // The state is printed only along with a city, so a missing city leaves no lone separator.
    const QString municipio =
        e.xMun.empty() ? QString() : Qs(e.xMun) + QStringLiteral(" - ") + Qs(e.UF);
    linha(QStringLiteral("Municipio"), QStringLiteral("MUNICÍPIO"), municipio, 0, w * 0.65);
    linha(QStringLiteral("CEP"), QStringLiteral("CEP"), FormataCEP(e.CEP), w * 0.65, w * 0.35);
    y += 8;
    linha(QStringLiteral("Doc"), QStringLiteral("CNPJ/CPF"), CNPJCPF(doc), 0, w * 0.5);
    linha(QStringLiteral("IE"), QStringLiteral("INSCRIÇÃO ESTADUAL"), Qs(IE), w * 0.5, w * 0.5);
    y += 8;
    linha(QStringLiteral("Pais"), QStringLiteral("PAÍS"), Qs(e.xPais), 0, w * 0.5);
    linha(QStringLiteral("Fone"), QStringLiteral("FONE"), FormataFone(fone), w * 0.5, w * 0.5);
}

// Chooses between the authorisation protocol and the contingency digits from the emission type and
// the status. The legend is left at its initial text when no branch sets one, and the A5 layout
// compares against that text.
Protocolo ProtocoloDe(const TCTe& c) {
    Protocolo p;
    const int cStat = c.procCTe.cStat;
    // The value is filled for any status, while the caption changes only for 100, 101 and 110. A
    // zero receipt date adds nothing after the protocol number.
    auto autorizado = [&] {
        if (cStat == 100) {
            p.legenda = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
        } else if (cStat == 101) {
            p.legenda = QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO");
        } else if (cStat == 110) {
            p.legenda = QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO");
        }
        p.valor = Qs(c.procCTe.nProt) + QStringLiteral("   ") +
                  (c.procCTe.dhRecbto.valor != 0 ? FormataDataHora(c.procCTe.dhRecbto) : QString());
    };
    // dados keeps the digits ungrouped, and valor holds the same digits grouped for reading. The
    // contingencia flag lets a layout tell this case from a protocol without looking at the
    // caption.
    auto contingencia = [&] {
        p.legenda = QStringLiteral("DADOS DO CT-E");
        p.contingencia = true;
        p.dados = Qs(TZxCTe::GeraDadosContingencia(c));
        p.valor = FormataChave(p.dados.toStdString());
    };
    switch (c.ide.tpEmis) {
        case teNormal:
        case teSCAN:
        case teSVCRS:
        case teSVCSP:
            autorizado();
            break;
        case teContingencia:
        case teFSDA:
            // A CT-e issued in contingency gets the digits only until it has a final answer; once
            // it is authorised, cancelled or denied, the protocol takes their place.
            if (cStat == 100 || cStat == 101 || cStat == 110) {
                autorizado();
            } else {
                contingencia();
            }
            break;
        case teDPEC:
            // The status plays no part here: the digits are returned even if a protocol already
            // exists.
            contingencia();
            break;
        default:
            break;
    }
    return p;
}

// Sorts the cargo quantities into the printed groups, first by unit and then, for weights, by the
// name of the measure. Several entries in one group are kept in input order, and a group with none
// stays empty.
Quantidades QuantidadesDe(const TCTe& c) {
    Quantidades q;
    for (const auto& i : c.infCTeNorm.infCarga.infQ) {
        double valor = i.qCarga.ParaDouble();
        // Trimmed and upper-cased so that " Peso bruto " matches "PESO BRUTO". The result serves
        // only for comparison; the volumes branch prints the name as it was written.
        const QString tpMed = Qs(i.tpMed).trimmed().toUpper();
        if (i.cUnid == umcKG || i.cUnid == umcTON) {
            // Weights are shown in kilograms, so 2.5 tonnes become 2500 before formatting.
            if (i.cUnid == umcTON) {
                valor *= 1000;
            }
            const QString texto = FormataMascara(valor, QString::fromLatin1(m7));
            if (tpMed == QLatin1String("PESO BRUTO")) {
                q.pesoBruto << texto;
            } else if (tpMed == QLatin1String("PESO BASE DE CALCULO") ||
                       tpMed == QLatin1String("PESO BC")) {
                q.pesoBC << texto;
            } else {
                // Any weight whose name is not recognised lands here, so no weight is left off the
                // print.
                q.pesoAferido << texto;
            }
        } else if (i.cUnid == umcM3) {
            q.cubagem << FormataMascara(valor, QString::fromLatin1(m7));
        } else {
            // Each volume adds two entries, the name and then the amount with its unit, so the
            // list's size is twice the number of volumes.
            q.volumes << Qs(i.tpMed);
            q.volumes << FormataMascara(valor, QString::fromLatin1(m7)) + u' ' +
                             Qs(std::string(UnidadeMedidaCargaParaDescricao(i.cUnid)));
        }
    }
    return q;
}

// Deals the components out across three columns, row by row. The fifth has n = 4 and goes to
// column 4 % 3 = 1 as its second line. After twelve, four to a column, the rest are not listed.
Componentes ComponentesDe(const TCTe& c) {
    Componentes r;
    size_t n = 0;
    for (const auto& comp : c.vPrest.Comp) {
        if (n >= 12) {
            break;
        }
        r.nome[n % 3] << Qs(comp.xNome);
        r.valor[n % 3] << Mascara(comp.vComp, m3);
        ++n;
    }
    return r;
}

namespace {

// The statuses after which the CT-e counts as answered: authorised, cancelled or denied.
// ProtocoloDe tests the same three codes in its own condition, so a new one has to be added in
// both places.
bool StatusFinal(int cStat) {
    return cStat == 100 || cStat == 101 || cStat == 110;
}

}  // namespace

// Collects the remarks in printing order: general text, then for A5 the taxpayer's own fields,
// then the contingency sentences. The flag a5 also decides which sentence a DPEC emission gets.
QString ObservacoesDe(const TCTe& c, bool epecEnviado, bool a5) {
    QStringList l;
    if (!c.compl_.xObs.empty()) {
        l << QuebrasBR(c.compl_.xObs);
    }
    if (a5) {
        for (const auto& o : c.compl_.ObsCont) {
            l << QuebrasBR(o.xCampo) + QStringLiteral(": ") + QuebrasBR(o.xTexto);
        }
    }
    // DPEC is left out of the A5 test because that layout has its own sentence for it further
    // down, printed whatever the status. Elsewhere DPEC gets the general sentence and, once the
    // EPEC was sent, a second one.
    const TdfeTipoEmissao tp = c.ide.tpEmis;
    const bool emContingencia =
        a5 ? tp == teContingencia || tp == teFSDA
           : tp == teContingencia || tp == teDPEC || tp == teFSDA;
    if (emContingencia && !StatusFinal(c.procCTe.cStat)) {
        l << QStringLiteral("DACTE em Contingência - Impresso em decorrência de problemas "
                            "técnicos.");
    }
    if (a5 && tp == teDPEC) {
        l << QStringLiteral("DACTE em Contingência - DPEC regularmente recebida pela Receita "
                            "Federal do Brasil");
    }
    if (!a5 && tp == teDPEC && epecEnviado) {
        l << QStringLiteral("EPEC regularmente recebida pela Receita Federal do Brasil");
    }
    QString texto = l.join(u'\n');
    // Applied after joining, so a semicolon in any of the collected texts starts a new line: "A;B"
    // prints as two lines.
    texto.replace(u';', u'\n');
    return texto;
}

// Picks the mark by priority. The test environment wins over any status, then comes a CT-e with no
// answer yet. An authorised CT-e returns an empty string, except when cancelada is set outside A5.
QString MarcaDe(const TCTe& c, bool cancelada, bool a5) {
    const int cStat = c.procCTe.cStat;
    if (c.ide.tpAmb == taHomologacao) {
        return QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    }
    if (cStat < 1) {
        return QStringLiteral("CT-E NÃO ENVIADO PARA SEFAZ");
    }
    QString marca;
    if (cStat == 101 || (cancelada && !a5)) {
        marca = QStringLiteral("CT-e CANCELADO");
    }
    if (cStat == 110) {
        marca = QStringLiteral("CT-e DENEGADO");
    }
    // Comes last on purpose: for a status outside the three final ones the reason sent by the
    // authority replaces whatever was chosen above, even a cancellation taken from the flag.
    if (!StatusFinal(cStat)) {
        marca = Qs(c.procCTe.xMotivo);
    }
    return marca;
}

// The payer can be given in two groups. A name in toma4 shows that this group is in use; otherwise
// the value comes from toma03.
QString TomadorDescricao(const TCTe& c) {
    const TTomadorCTe t = !c.ide.toma4.xNome.empty() ? c.ide.toma4.toma : c.ide.toma03.toma;
    return Qs(std::string(TomadorCTeParaDescricao(t)));
}

// Draws the air receipt. The parts below the legal text move with alturaLegal, and the last row
// ends at 69 + alturaLegal, which the band must be tall enough to hold.
void ReciboAereoDACTe(Band& b, double W, double alturaLegal) {
    Texto(b, QStringLiteral("rllDeclaracao"), {0, 2, W, 10},
          QStringLiteral("DECLARO QUE RECEBI OS VOLUMES DESTE CONHECIMENTO EM PERFEITO ESTADO "
                         "PELO QUE DOU POR CUMPRIDO O PRESENTE CONTRATO DE TRANSPORTE"),
          kSentenca, Align::Center);
    b.add(Element::memo(
        QStringLiteral("rlmLegal"), {0, 14, W, alturaLegal},
        QStringLiteral(
            "O Transporte coberto por este conhecimento se rege pelo código Brasileiro de "
            "Aeronáutica (Lei 7.565 de 19/12/1986), especificamente pelas regras relativas a "
            "responsabilidade Civil prevista nos artigos 193, 241, 244, 262 e 264, de cujo teor o "
            "Expedidor / Remetente declara concordar e ter plena ciência. O Expedidor / Remetente "
            "aceita como corretas todas as especificações impressas, manuscritas, datilografadas "
            "ou carimbadas neste conhecimento, certificando que os artigos perigosos descritos "
            "pela regulamentação da I.C.A.O. foram devidamente informados e acondicionados para "
            "transporte Aéreo."),
        kSentenca, false));
    // With the A5 value of 48 the titles start at 64, the first row at 75 and the second at 96,
    // ending at 117.
    const double y = 16 + alturaLegal;
    const double m = W / 2;
    for (int i = 0; i < 2; ++i) {
        const double x = i * m;
        // Goes into the element names so that the sender's and the receiver's boxes stay distinct
        // within one band.
        const QString p = i == 0 ? QStringLiteral("Exp") : QStringLiteral("Dest");
        Texto(b, QStringLiteral("rllTitulo") + p, {x, y, m, 10},
              i == 0 ? QStringLiteral("EXPEDIDOR / REMETENTE")
                     : QStringLiteral("DESTINATÁRIO / RECEBEDOR"),
              kEstilo.secao, Align::Center);
        CampoEvento(b, QStringLiteral("Nome") + p, {x, y + 11, m * 0.6, 21}, QStringLiteral("NOME"),
                    {}, kEstilo);
        CampoEvento(b, QStringLiteral("Data") + p, {x + m * 0.6, y + 11, m * 0.4, 21},
                    QStringLiteral("DATA / HORA"), {}, kEstilo);
        CampoEvento(b, QStringLiteral("RG") + p, {x, y + 32, m * 0.4, 21}, QStringLiteral("RG"), {},
                    kEstilo);
        CampoEvento(b, QStringLiteral("Assinatura") + p, {x + m * 0.4, y + 32, m * 0.6, 21},
                    QStringLiteral("ASSINATURA"), {}, kEstilo);
    }
}

// Fills three rows under the title, 26, 28 and 29 high, which end exactly at the frame's 95. It
// reads the air group of the CT-e, so callers check the modal first.
void ModalAereoDACTe(Band& b, const TCTe& cte, double W) {
    const TAereo& a = cte.infCTeNorm.aereo;
    Caixa(b, QStringLiteral("frmAereo"), {0, 0, W, 95});
    Texto(b, QStringLiteral("rllTitulo"), {0, 1, W, 11},
          QStringLiteral("INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO"), kEstilo.secao, Align::Center);
    const double m = W / 2;
    CampoEvento(b, QStringLiteral("CaracSer"), {0, 12, m, 26},
                QStringLiteral("CARACTERISTICAS ADICIONAIS DO SERVIÇO"), Qs(cte.compl_.xCaracSer),
                kEstilo);
    CampoEvento(b, QStringLiteral("CaracAd"), {m, 12, m, 26},
                QStringLiteral("CARACTERISTICAS ADICIONAIS DO TRANSPORTE"),
                Qs(cte.compl_.xCaracAd), kEstilo);
    CampoEvento(b, QStringLiteral("NOCA"), {0, 38, 150, 28}, QStringLiteral("NÚMERO OPERACIONAL"),
                Qs(a.nOCA), TEstiloEvento{{}, kEstilo.legenda, kValor11});
    CampoEvento(b, QStringLiteral("Trecho"), {150, 38, 120, 28},
                QStringLiteral("DADOS DA TARIFA - TRECHO"), {}, kEstilo);
    CampoEvento(b, QStringLiteral("CL"), {270, 38, 50, 28}, QStringLiteral("CL"), Qs(a.tarifa.CL),
                kEstilo);
    CampoEvento(b, QStringLiteral("CTar"), {320, 38, 80, 28}, QStringLiteral("CÓDIGO"),
                Qs(a.tarifa.cTar), kEstilo);
    CampoEvento(b, QStringLiteral("VTar"), {400, 38, 100, 28}, QStringLiteral("VALOR"),
                Mascara(a.tarifa.vTar, m2), kEstilo, Align::Right);
    // The last box takes what is left of the width after fixed columns, so W has to be well above
    // 500.
    CampoEvento(b, QStringLiteral("IdT"), {500, 38, W - 500, 28}, QStringLiteral("CONTA CORRENTE"),
                Qs(a.IdT), kEstilo);
    // Padded to ten digits, so 123 prints as "0000000123", and an unset zero shows as ten zeros,
    // not as a blank.
    CampoEvento(b, QStringLiteral("NMinu"), {0, 66, 150, 29}, QStringLiteral("NÚMERO DA MINUTA"),
                QStringLiteral("%1").arg(a.nMinu, 10, 10, QChar(u'0')), kEstilo);
    CampoEvento(b, QStringLiteral("LAgEmi"), {150, 66, 200, 29},
                QStringLiteral("LOJA OU AGENTE EMISSOR"), Qs(a.xLAgEmi), kEstilo);
    CampoEvento(b, QStringLiteral("Retira"), {350, 66, 60, 29}, QStringLiteral("RETIRA"),
                cte.ide.retira == rtSim ? QStringLiteral("SIM") : QStringLiteral("NÃO"), kEstilo);
    CampoEvento(b, QStringLiteral("DetRetira"), {410, 66, W - 410, 29},
                QStringLiteral("DADOS RELATIVOS A RETIRADA DA CARGA"), Qs(cte.ide.xDetRetira),
                kEstilo);
}

}  // namespace zx::fiscal::dacte
